#pragma once
#include <string>

#include "engine/core/World.h"

namespace game {

class Gameplay;

// The templates a level copies: seeds, insects, laser beams and blasts, footprints and the fruits.
void RegisterLevelTemplates(engine::World& world);

// The play objects of the level scene: camera, background, the bird, overlays, and on the canvas
// the HUD (pause button and menu, revive panel, tutorial card, tap hint, stars, power-up bars)
// and the coin bar's figures. The panels themselves exist already.
void BuildLevelPlay(engine::World& world, Gameplay& gameplay);

// The cooked page ("backgrounds_N") that holds a background picture.
std::string BackgroundAtlas(const std::string& region);

} // namespace game
