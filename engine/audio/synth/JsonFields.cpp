/*
 * Reads typed fields out of one JSON object and collects problems in a shared list. The typed
 * readers go through Get, which records the key; a missing or rejected value yields the fallback,
 * so the caller can carry on and gather several errors in one pass. Destruction compares the
 * object's keys with the recorded ones, so unknown-field warnings appear only then. The object and
 * the problem list are held by reference and must outlive the reader.
 */
#include "engine/audio/synth/JsonFields.h"

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

namespace engine::synth {

std::string DescribeJson(const nlohmann::json& value) {
    std::string text = value.dump();
    // 37 characters plus three dots keep the result at 40.
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

namespace {
std::string FormatNumber(double value) {
    char text[32];
    // %g keeps limits short in messages: 0.5 stays 0.5, where std::to_string would give 0.500000.
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}
} // namespace

JsonFields::JsonFields(const nlohmann::json& object, std::string where, Problems& problems)
    : object(object), where(std::move(where)), problems(problems) {}

JsonFields::~JsonFields() {
    if (!object.is_object()) return;
    for (const auto& item : object.items()) {
        if (used.count(item.key()) == 0) problems.warnings.push_back(where + ": unknown field '" + item.key() + "' ignored");
    }
}

// Does not record the key, so a field that is only tested here is still reported as unknown.
bool JsonFields::Has(const char* key) const { return object.is_object() && object.contains(key); }

const nlohmann::json* JsonFields::Get(const char* key) {
    used.insert(key);
    if (!Has(key)) return nullptr;
    return &object.at(key);
}

void JsonFields::Error(const char* key, const std::string& message) {
    problems.errors.push_back(where + ": field '" + key + "': " + message);
}

float JsonFields::Number(const char* key, float fallback, float min, float max) {
    const nlohmann::json* value = Get(key);
    if (value == nullptr) return fallback;
    if (!value->is_number()) {
        Error(key, "expected a number, got " + DescribeJson(*value));
        return fallback;
    }
    const double number = value->get<double>();
    // Both limits are inclusive and are tested on the double, before narrowing to float. The
    // fallback is not checked against them.
    if (!std::isfinite(number) || number < min || number > max) {
        Error(key, DescribeJson(*value) + " is outside " + FormatNumber(min) + " .. " + FormatNumber(max));
        return fallback;
    }
    return static_cast<float>(number);
}

float JsonFields::RequiredNumber(const char* key, float min, float max) {
    if (!Has(key)) {
        used.insert(key);
        Error(key, "missing");
        // The error is already recorded; min gives the caller a value to carry on with.
        return min;
    }
    return Number(key, min, min, max);
}

int JsonFields::Integer(const char* key, int fallback, int min, int max) {
    const nlohmann::json* value = Get(key);
    if (value == nullptr) return fallback;
    // A value written as 3.0 is held as floating point, so it is rejected here too.
    if (!value->is_number_integer() || value->get<long long>() < min || value->get<long long>() > max) {
        Error(key, "expected a whole number in " + std::to_string(min) + " .. " + std::to_string(max) + ", got " +
                       DescribeJson(*value));
        return fallback;
    }
    return static_cast<int>(value->get<long long>());
}

bool JsonFields::Boolean(const char* key, bool fallback) {
    const nlohmann::json* value = Get(key);
    if (value == nullptr) return fallback;
    if (!value->is_boolean()) {
        Error(key, "expected true or false, got " + DescribeJson(*value));
        return fallback;
    }
    return value->get<bool>();
}

std::string JsonFields::Text(const char* key, const std::string& fallback) {
    const nlohmann::json* value = Get(key);
    if (value == nullptr) return fallback;
    if (!value->is_string()) {
        Error(key, "expected text, got " + DescribeJson(*value));
        return fallback;
    }
    return value->get<std::string>();
}

} // namespace engine::synth
