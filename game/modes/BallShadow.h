#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// The ball's shadow on the grass: under the ball, smaller and fainter the higher the ball flies.
class BallShadow : public engine::Behaviour<BallShadow> {
public:
    engine::Ref<engine::Node> ball;
    float groundY = -2.9f;   // where the grass is
    float restHeight = 0.4f; // the ball's centre above the grass when it lies on it

    void LateUpdate() override;
};

} // namespace game
