#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <variant>

namespace engine {

// The numbers are the type tags in the saved bytes: never renumber them.
enum class PrefsType : uint8_t { Int = 1, Float = 2, String = 3 };

// One stored value: a 32-bit int, a 32-bit float or a byte string.
class PrefsValue {
public:
    explicit PrefsValue(int32_t v) : value(v) {}
    explicit PrefsValue(float v) : value(v) {}
    explicit PrefsValue(std::string v) : value(std::move(v)) {}

    PrefsType Type() const {
        switch (value.index()) {
        case 0: return PrefsType::Int;
        case 1: return PrefsType::Float;
        default: return PrefsType::String;
        }
    }

    // Each returns the fallback when the value holds another type.
    int32_t AsInt(int32_t fallback = 0) const {
        const int32_t* v = std::get_if<int32_t>(&value);
        return v != nullptr ? *v : fallback;
    }
    float AsFloat(float fallback = 0) const {
        const float* v = std::get_if<float>(&value);
        return v != nullptr ? *v : fallback;
    }
    const std::string& AsString(const std::string& fallback) const {
        const std::string* v = std::get_if<std::string>(&value);
        return v != nullptr ? *v : fallback;
    }

    // Floats compare by their bits, so a NaN equals itself and -0 differs from +0:
    // "unchanged" has to mean "would save the same bytes".
    friend bool operator==(const PrefsValue& a, const PrefsValue& b) {
        if (a.value.index() != b.value.index()) return false;
        if (const float* fa = std::get_if<float>(&a.value)) {
            return std::memcmp(fa, std::get_if<float>(&b.value), sizeof(float)) == 0;
        }
        return a.value == b.value;
    }

private:
    std::variant<int32_t, float, std::string> value;
};

} // namespace engine
