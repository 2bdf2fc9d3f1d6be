#pragma once
#include "engine/core/World.h"

namespace game {

// The feeding scene: its templates (the seed, the worm, the chick) and the scene itself, the
// cannon amid four lines of platforms inside the border, the HUD and the result panel.
void RegisterFeedingTemplates(engine::World& world);
void BuildFeedingScene(engine::World& world);

} // namespace game
