#pragma once
#include "engine/core/World.h"

namespace game {

class Gameplay;

// Fills the level scene's menu panels (start screen, level select, results, shop, settings …),
// each from its own builder, once the panels exist.
void BuildScreens(engine::World& world, Gameplay& gameplay);

} // namespace game
