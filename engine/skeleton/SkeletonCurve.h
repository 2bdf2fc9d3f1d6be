#pragma once
#include <cstdint>
#include <string_view>

namespace engine {

enum class CurveKind : uint8_t { Linear, Stepped, Bezier, EaseIn, EaseOut, EaseInOut };

// How a key eases towards the next one. Bezier control points live in the unit square
// (x is time, y is progress); y may overshoot, x must stay in 0..1 so time never runs back.
struct SkeletonCurve {
    CurveKind kind = CurveKind::Linear;
    float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;

    // Progress (usually 0..1) at fraction t (0..1) of the way to the next key.
    float Map(float t) const;

    // "linear", "stepped", "easeIn", "easeOut", "easeInOut". False for anything else.
    static bool FromName(std::string_view name, SkeletonCurve& out);
    static SkeletonCurve Bezier(float cx1, float cy1, float cx2, float cy2) {
        return {CurveKind::Bezier, cx1, cy1, cx2, cy2};
    }
};

} // namespace engine
