#pragma once
#include "engine/core/Vec.h"

#include <cmath>

namespace engine {

// A 2x3 affine map: (x, y) -> (a x + c y + tx, b x + d y + ty). Angles in radians, counter-clockwise.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr Affine2 Identity() { return {}; }
    static constexpr Affine2 Translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static constexpr Affine2 Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    static Affine2 Rotation(float radians) {
        const float cs = std::cos(radians), sn = std::sin(radians);
        return {cs, sn, -sn, cs, 0, 0};
    }
    // Scale first, then rotate, then translate (the usual node transform).
    static Affine2 Trs(Vec2 position, float radians, Vec2 scale) {
        const float cs = std::cos(radians), sn = std::sin(radians);
        return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y};
    }

    // The node transform with the angle in degrees, as nodes keep it.
    static Affine2 Make(Vec2 position, float degrees, Vec2 scale) { return Trs(position, degrees * kDegToRad, scale); }

    // (this * o) applies o first.
    constexpr Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    constexpr Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    constexpr float Determinant() const { return a * d - b * c; }
    // A singular map has no inverse; the identity stands in so callers never divide by zero.
    constexpr Affine2 Inverse() const {
        const float det = Determinant();
        if (det == 0) return {};
        const float inv = 1.0f / det;
        const float na = d * inv, nb = -b * inv, nc = -c * inv, nd = a * inv;
        return {na, nb, nc, nd, -(na * tx + nc * ty), -(nb * tx + nd * ty)};
    }
    Affine2 Translated(Vec2 t) const { return Translation(t) * *this; }
    Affine2 Rotated(float radians) const { return Rotation(radians) * *this; }
    Affine2 Scaled(Vec2 s) const { return Scale(s) * *this; }
    // Largest stretch of a unit vector, for picking curve detail.
    float MaxScale() const {
        const float sx = std::sqrt(a * a + b * b), sy = std::sqrt(c * c + d * d);
        return sx > sy ? sx : sy;
    }
};

} // namespace engine
