/*
 * Loads the real level file and checks that the first ten levels of each berry and nut block use
 * the right fruit and never get easier from one level to the next.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/level/LevelData.h"

using namespace game;

// The shipped berry and nut blocks: one fruit each, loaded clean, growing gently harder.
TEST(ShellLevels, EachBlockIsOneFruitThatRamps) {
    // Has to exist before the load, or warnings raised while parsing would be missed.
    engine::LogCapture log;
    const auto levels = LoadLevels(std::string(GRIBBLET_SOURCE_DIR) + "/content/levels/levels.json", 260);
    for (const auto& line : log.Lines()) EXPECT_LT(line.level, engine::LogLevel::Warning) << line.text;
    const struct {
        size_t first;
        FruitType type;
    } blocks[] = {{100, FruitType::Blackberry}, {120, FruitType::Pistachio}, {140, FruitType::Hazelnut},
                  {160, FruitType::Almond}};
    for (const auto& block : blocks) {
        for (size_t i = block.first; i < block.first + 10; ++i) {
            const LevelSettings& level = levels[i];
            SCOPED_TRACE("level " + std::to_string(i));
            EXPECT_EQ(level.fruitType, block.type);
            EXPECT_LT(level.timeFor3Stars, level.timeFor2Stars);
            // The level before the first belongs to another block, so there is nothing to compare
            // it with.
            if (i == block.first) continue;
            const LevelSettings& before = levels[i - 1];
            EXPECT_GE(level.seedsAmount, before.seedsAmount);
            // Pace is the fruit's speed relative to the bird: 20 against -10 counts as 30, and the
            // direction does not matter.
            EXPECT_GE(std::fabs(level.speed - level.henSpeed), std::fabs(before.speed - before.henSpeed));
            EXPECT_LE(level.turnsToRespawn, before.turnsToRespawn) << "seeds grow back no slower";
        }
    }
}
