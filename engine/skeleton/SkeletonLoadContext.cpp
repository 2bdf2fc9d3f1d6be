/*
 * Reads single JSON fields into typed values and checks them on the way, so the loaders can chain
 * calls with || and stop at the first false. A failed check goes through Fail, which stores the
 * message that Error later returns. The free functions at the end build entry labels, format
 * numbers for messages and hand out attachment indices.
 */
#include "engine/skeleton/SkeletonLoadContext.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace engine::skeleton_load {

// Builds text such as "hero.json: bone 'head': field 'x': expected a number". An empty field drops
// the middle part, for problems with the entry as a whole. The result is false every time, so
// callers can return the call directly, and a second failure would replace the first message.
bool LoadContext::Fail(std::string_view entry, std::string_view field, std::string_view problem) {
    error = file + ": " + std::string(entry) + ": ";
    if (!field.empty()) error += "field '" + std::string(field) + "': ";
    error += problem;
    return false;
}

bool LoadContext::Number(const Json& object, const char* field, float& out, std::string_view entry) {
    const auto it = object.find(field);
    if (it == object.end()) return true;
    if (!it->is_number()) return Fail(entry, field, "expected a number");
    const double value = it->get<double>();
    // Checked while still a double, because converting a value beyond the float range is
    // undefined.
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) {
        return Fail(entry, field, "number out of range");
    }
    out = static_cast<float>(value);
    return true;
}

bool LoadContext::Integer(const Json& object, const char* field, int& out, std::string_view entry) {
    const auto it = object.find(field);
    if (it == object.end()) return true;
    // A number written as 2.0 is stored as floating point and is refused here.
    if (!it->is_number_integer()) return Fail(entry, field, "expected a whole number");
    const auto value = it->get<long long>();
    // Compared in the wider type, so 3000000000 is reported instead of being cut down to an int.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return Fail(entry, field, "number out of range");
    }
    out = static_cast<int>(value);
    return true;
}

bool LoadContext::String(const Json& object, const char* field, std::string& out, std::string_view entry) {
    const auto it = object.find(field);
    if (it == object.end()) return true;
    if (!it->is_string()) return Fail(entry, field, "expected a string");
    out = it->get<std::string>();
    return true;
}

bool LoadContext::Name(const Json& object, const char* field, std::string& out, std::string_view entry) {
    const auto it = object.find(field);
    // Absent, wrong type and empty share one message, since the field is required.
    if (it == object.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) {
        return Fail(entry, field, "expected a non-empty string");
    }
    out = it->get<std::string>();
    return true;
}

bool LoadContext::Color(const Json& object, const char* field, SkeletonColor& out, std::string_view entry) {
    const auto it = object.find(field);
    if (it == object.end()) return true;
    if (!it->is_string() || !SkeletonColor::ParseHex(it->get_ref<const std::string&>(), out)) {
        return Fail(entry, field, "expected a colour as \"rrggbb\" or \"rrggbbaa\"");
    }
    return true;
}

bool LoadContext::Curve(const Json& object, SkeletonCurve& out, std::string_view entry) {
    static constexpr const char* kField = "curve";
    static constexpr std::string_view kExpected =
        "expected linear, stepped, easeIn, easeOut, easeInOut or [cx1, cy1, cx2, cy2]";
    const auto it = object.find(kField);
    // Unlike the other optional fields, an absent curve does not keep the caller's value: it
    // becomes linear.
    out = SkeletonCurve{};
    if (it == object.end()) return true;
    if (it->is_string()) {
        const std::string& name = it->get_ref<const std::string&>();
        if (SkeletonCurve::FromName(name, out)) return true;
        return Fail(entry, kField, "unknown curve '" + name + "', " + std::string(kExpected));
    }
    if (!it->is_array() || it->size() != 4) return Fail(entry, kField, kExpected);
    float points[4];
    for (size_t i = 0; i < 4; ++i) {
        const Json& point = (*it)[i];
        if (!point.is_number() || std::fabs(point.get<double>()) > 1e6) return Fail(entry, kField, kExpected);
        points[i] = static_cast<float>(point.get<double>());
    }
    // Elements 0 and 2 are the x values, which SolveBezier needs within 0..1; the y values may
    // overshoot.
    if (points[0] < 0 || points[0] > 1 || points[2] < 0 || points[2] > 1) {
        return Fail(entry, kField, "bezier cx1 and cx2 must be within 0..1");
    }
    out = SkeletonCurve::Bezier(points[0], points[1], points[2], points[3]);
    return true;
}

std::string Entry(std::string_view kind, std::string_view name) {
    return std::string(kind) + " '" + std::string(name) + "'";
}

std::string FormatNumber(double value) {
    char buffer[32];
    // %g keeps six significant digits, so 0.1234567 prints as 0.123457.
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

// The vector and the map must grow together: the index stored in the map is the name's position in
// the vector, and slots and skin entries refer to names by it.
int InternAttachmentName(SkeletonData& data, const std::string& name) {
    const int existing = data.FindAttachmentName(name);
    if (existing >= 0) return existing;
    const int index = static_cast<int>(data.attachmentNames.size());
    data.attachmentNames.push_back(name);
    data.attachmentIndex.emplace(name, index);
    return index;
}

} // namespace engine::skeleton_load
