#pragma once
#include <cstdint>

#include "engine/core/Vec.h"
#include "game/level/Level.h"
#include "game/level/Seed.h"

namespace game {

// A pea: a round seed that rolls to and fro along its own pod.
class PeaSeed : public Cloneable<PeaSeed, Seed> {
public:
    int32_t movementDirection = 0; // forward (towards the pod's end) when 0 or more
    int32_t podNumber = 0;
    float positionInPea = 0; // fraction of the pod's length
    float predictedPositionInPea = 0;
    engine::Vec3 predictedPosition;
    float wormAngle = 0; // world rotation given to the worm's holder when a worm comes out

    static constexpr float radius = 0.25f;

    float HowIsPointIn(engine::Vec3 point) const override;
    float GetRadius() const override { return radius; }
    void WormGetOut() override;

    // The pea's template: its looks at a diameter of 2 * radius, the worm on a holder of its own.
    static void BuildTemplate(engine::Node& root);
};

} // namespace game
