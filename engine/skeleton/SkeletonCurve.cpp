/*
 * Maps the time fraction between two keys to progress. Map pins both ends, then picks a formula by
 * kind; the Bezier kind needs a search, because its time and progress both depend on a third
 * parameter.
 */
#include "engine/skeleton/SkeletonCurve.h"

namespace engine {

namespace {
// One axis of a cubic whose end points are fixed at 0 and 1, so the two inner control values are
// enough.
float CubicBezier(float p1, float p2, float s) {
    const float inverse = 1 - s;
    return 3 * inverse * inverse * s * p1 + 3 * inverse * s * s * p2 + s * s * s;
}

float SolveBezier(const SkeletonCurve& curve, float t) {
    // x(s) never decreases while the control x values stay in 0..1, so bisection always converges.
    float low = 0, high = 1, s = t;
    // Each pass halves the interval; 24 passes leave a width of about 6e-8.
    for (int i = 0; i < 24; ++i) {
        s = (low + high) * 0.5f;
        if (CubicBezier(curve.cx1, curve.cx2, s) < t) low = s;
        else high = s;
    }
    return CubicBezier(curve.cy1, curve.cy2, s);
}
} // namespace

float SkeletonCurve::Map(float t) const {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (kind) {
    case CurveKind::Linear: return t;
    // Holds the earlier key until t reaches 1, which the check above handles.
    case CurveKind::Stepped: return 0;
    case CurveKind::Bezier: return SolveBezier(*this, t);
    case CurveKind::EaseIn: return t * t;
    case CurveKind::EaseOut: return t * (2 - t);
    case CurveKind::EaseInOut: return t * t * (3 - 2 * t);
    }
    return t;
}

bool SkeletonCurve::FromName(std::string_view name, SkeletonCurve& out) {
    static constexpr struct {
        std::string_view name;
        CurveKind kind;
    } kNames[] = {{"linear", CurveKind::Linear},
                  {"stepped", CurveKind::Stepped},
                  {"easeIn", CurveKind::EaseIn},
                  {"easeOut", CurveKind::EaseOut},
                  {"easeInOut", CurveKind::EaseInOut}};
    for (const auto& entry : kNames) {
        if (entry.name == name) {
            // Clears control points left from an earlier Bezier.
            out = SkeletonCurve{};
            out.kind = entry.kind;
            return true;
        }
    }
    return false;
}

} // namespace engine
