/*
 * Derives the shadow's place, scale and opacity from the ball's height.
 */
#include "game/modes/BallShadow.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/scene/SpriteRenderer.h"

namespace game {

void BallShadow::LateUpdate() {
    if (!ball) return;
    const engine::Vec3 at = ball->GetPosition();
    const float height = std::max(0.0f, at.y - groundY - restHeight);
    // At rest k is 1; at height 2 it is 1 / 1.7, about 0.59.
    const float k = 1 / (1 + 0.35f * height);
    Owner().SetPosition({at.x, groundY, Owner().GetPosition().z});
    Owner().localScale = {k, k, 1};
    if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->color = engine::Color(1, 1, 1, k);
}

} // namespace game
