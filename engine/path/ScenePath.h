#pragma once
#include "engine/core/Component.h"
#include "engine/path/Curve.h"

namespace engine {

// A curve laid out in the scene: its points are in the node's own frame, so the curve moves,
// turns and scales with the node. Answers in world units; a scaled node is assumed to scale
// evenly (a stretched node measures its length along x).
class ScenePath : public Behaviour<ScenePath> {
public:
    Curve curve;

    float WorldLength() const;
    Vec3 WorldPositionAt(float fraction) const;
    float WorldHeadingAt(float fraction) const; // degrees, the curve's convention
};

} // namespace engine
