#pragma once
#include "game/level/Seed.h"

namespace game {

// Gives a seed copied from the plain template the pomegranate's look: arils, and their sockets in
// the pith on the outer ring and inside it.
void DressGarnetSeed(Seed& seed);

// Sizes the seed's pictures to `across` world units on a seed of scale `scale`.
void FitGarnetSeed(Seed& seed, float scale, float across);

} // namespace game
