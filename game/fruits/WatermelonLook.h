#pragma once
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Node.h"
#include "engine/render/Color.h"
#include "game/level/Seed.h"

namespace game {

// "#RRGGBB" or "#RRGGBBAA"; none for anything else.
std::optional<engine::Color> ParseColour(const nlohmann::json& value);
// A section's colour list, or the given one when the list is absent or broken.
std::vector<engine::Color> ReadColours(const nlohmann::json& section, const char* name,
                                       std::vector<engine::Color> fallback);
std::vector<engine::Color> DefaultGoodMelonColours();
std::vector<engine::Color> DefaultBadMelonColours();

// Gives a seed copied from the plain template the quads of a piece of the slice: flesh, rotten
// flesh, the bitten-out overlay and the colour switch, with their marks. `height` is the piece's
// depth, for placing the marks and the pictures of special seeds in its middle.
void DressMelonSeed(Seed& seed, int order, int eatenOrder, float height);

// The slice's own picture under the seeds (rind, pale bitten flesh), drawn for a rind of radius
// 1/3 and an opening of `amplitude` degrees each side of straight up.
void BuildSlicePicture(engine::Node& middle, float amplitude);

} // namespace game
