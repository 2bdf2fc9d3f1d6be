/*
 * Finds, for each kind of fruit, the level in a table that puts the most pieces on it.
 * PiecesOnFruit works out a level's count from its settings; FindBusiestLevels compares the counts
 * and returns one entry per kind, in the order of FruitKinds, even for a kind with no level.
 */
#include "bench/kinds/BusiestLevels.h"

#include <cmath>
#include <string_view>

#include "game/fruits/FruitKinds.h"

namespace bench {
namespace {
bool EndsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// A count or a list of counts (one per ring).
int Total(const nlohmann::json& value) {
    if (value.is_number_integer()) return value.get<int>();
    int sum = 0;
    if (value.is_array()) {
        for (const auto& item : value) sum += item.is_number_integer() ? item.get<int>() : 0;
    }
    return sum;
}
} // namespace

int PiecesOnFruit(const game::LevelSettings& level) {
    int ringed = 0, specials = 0;
    bool hasRings = false, insect = level.insectPresent;
    if (level.fruit.is_object()) {
        for (const auto& [key, value] : level.fruit.items()) {
            if (EndsWith(key, "OnRadiuses")) {
                hasRings = true;
                ringed += Total(value);
            } else if (EndsWith(key, "Amount")) {
                specials += Total(value);
            } else if (key == "insect") {
                insect = true;
            }
        }
    }
    // Ring counts replace the plain amounts: rings of [4, 6] give 10, whatever seedsAmount says.
    // The insect adds one even if both the flag and the key name it.
    const int seeds = hasRings ? ringed : level.seedsAmount + level.badSeedsAmount + level.bombsAmount;
    return seeds + specials + (insect ? 1 : 0);
}

std::vector<BusiestLevel> FindBusiestLevels(const std::vector<game::LevelSettings>& table) {
    std::vector<BusiestLevel> busiest;
    for (const game::FruitKind& kind : game::FruitKinds()) {
        BusiestLevel best;
        best.type = kind.type;
        for (size_t i = 0; i < table.size(); ++i) {
            const game::LevelSettings& level = table[i];
            if (level.fruitType != kind.type) continue;
            const int pieces = PiecesOnFruit(level);
            // A negative index means no level yet, and testing it first keeps it from indexing the
            // table. Equal counts go to the faster level in either direction, and equal speeds to
            // the later one.
            const bool better = best.index < 0 || pieces > best.pieces ||
                                (pieces == best.pieces && std::abs(level.speed) >= std::abs(table[size_t(best.index)].speed));
            if (better) best = {kind.type, int(i), pieces};
        }
        busiest.push_back(best);
    }
    return busiest;
}

} // namespace bench
