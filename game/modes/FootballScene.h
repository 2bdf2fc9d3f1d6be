#pragma once
#include "engine/core/World.h"

namespace game {

// Builds the football scene: the pitch, the bird, the ball, the places where the ball is met (from
// content/modes/football.json), the HUD with its way home, and the fade.
void BuildFootballScene(engine::World& world);

} // namespace game
