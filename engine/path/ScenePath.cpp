/*
 * Answers the curve's queries in world space by passing its local results through the owning
 * node's transform.
 */
#include "engine/path/ScenePath.h"

#include <cmath>

namespace engine {

// The absolute value keeps the length positive on a mirrored node.
float ScenePath::WorldLength() const { return curve.Length() * std::fabs(Owner().GetLossyScale().x); }

Vec3 ScenePath::WorldPositionAt(float fraction) const { return Owner().TransformPoint(curve.PositionAt(fraction)); }

float ScenePath::WorldHeadingAt(float fraction) const {
    return Curve::HeadingOf(Owner().GetWorldMatrix().ApplyVector(curve.DirectionAt(fraction)));
}

} // namespace engine
