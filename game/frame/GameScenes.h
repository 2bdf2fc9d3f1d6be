#pragma once
#include "engine/core/World.h"

namespace game {

// Registers the game's templates and its four scenes ("Launch", "Scene1", "Feeding", "Football").
void RegisterGameContent(engine::World& world);

constexpr const char* launchScene = "Launch";

} // namespace game
