#pragma once

namespace engine {

// A 2x3 affine matrix: x' = a*x + b*y + tx, y' = c*x + d*y + ty.
// Columns (a, c) and (b, d) are the images of the local x and y axes.
struct SkeletonTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // Translate * rotate (degrees, counter-clockwise) * scale.
    static SkeletonTransform FromParts(float x, float y, float rotationDegrees, float scaleX, float scaleY);

    SkeletonTransform operator*(const SkeletonTransform& local) const {
        return {a * local.a + b * local.c, a * local.b + b * local.d,
                c * local.a + d * local.c, c * local.b + d * local.d,
                a * local.tx + b * local.ty + tx, c * local.tx + d * local.ty + ty};
    }
    void Apply(float x, float y, float& outX, float& outY) const {
        outX = a * x + b * y + tx;
        outY = c * x + d * y + ty;
    }
    // Direction of the local x axis, in degrees.
    float RotationDegrees() const;
};

} // namespace engine
