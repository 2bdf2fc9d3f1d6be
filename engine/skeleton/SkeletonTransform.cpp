/*
 * Turns position, rotation and scale into an affine matrix, and reads the rotation back from one.
 */
#include "engine/skeleton/SkeletonTransform.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;
}

SkeletonTransform SkeletonTransform::FromParts(float x, float y, float rotationDegrees, float scaleX,
                                               float scaleY) {
    const float radians = rotationDegrees * kDegreesToRadians;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    return {cosine * scaleX, -sine * scaleY, sine * scaleX, cosine * scaleY, x, y};
}

// Whole turns are lost: 450 degrees gives a = 0, c = 1 at scale 1 and reads back as about 90.
float SkeletonTransform::RotationDegrees() const { return std::atan2(c, a) / kDegreesToRadians; }

} // namespace engine
