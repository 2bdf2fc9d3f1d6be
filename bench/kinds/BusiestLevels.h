#pragma once
#include <string>
#include <vector>

#include "game/level/LevelSettings.h"

namespace bench {

// The level of one fruit kind that puts the most on screen, by a rule read from the level table:
// the seeds it lays out (the per-ring lists where the fruit has rings, else the good, bad and
// bomb counts) plus its special seeds (every "...Amount" of the fruit's own section) plus one for
// an insect. A tie goes to the faster fruit, then to the later level.
struct BusiestLevel {
    game::FruitType type = game::FruitType::Corn;
    int index = -1; // into the table, 0-based; -1 when no level has this fruit
    int pieces = 0; // the rule's count
};

int PiecesOnFruit(const game::LevelSettings& level);
// One entry per kind in the fruit registry's order.
std::vector<BusiestLevel> FindBusiestLevels(const std::vector<game::LevelSettings>& table);

} // namespace bench
