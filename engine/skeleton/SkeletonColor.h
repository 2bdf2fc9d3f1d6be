#pragma once
#include <string_view>

namespace engine {

// Linear RGBA, each channel 0..1.
struct SkeletonColor {
    float r = 1, g = 1, b = 1, a = 1;

    SkeletonColor operator*(const SkeletonColor& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    bool operator==(const SkeletonColor&) const = default;

    static SkeletonColor Lerp(const SkeletonColor& from, const SkeletonColor& to, float t) {
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                from.a + (to.a - from.a) * t};
    }
    // "rrggbb" or "rrggbbaa" (hex, either case). False leaves `out` untouched.
    static bool ParseHex(std::string_view text, SkeletonColor& out);
};

} // namespace engine
