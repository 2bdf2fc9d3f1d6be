#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vec.h"

namespace engine {

// Moves its node by its velocity each physics step. Nothing pushes a body: colliders only report
// when they start and stop touching (trigger contacts).
class Rigidbody2D : public Behaviour<Rigidbody2D> {
public:
    enum class BodyType { Dynamic, Kinematic, Static };

    BodyType bodyType = BodyType::Dynamic; // kinematic ignores gravity; static never moves
    Vec2 velocity;                        // world units per second
    float angularVelocity = 0;            // degrees per second
    float gravityScale = 1;
    bool freezePosition = false;          // held in place (it still follows its parent)
    bool freezeRotation = false;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
