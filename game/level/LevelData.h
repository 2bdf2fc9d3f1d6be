#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/level/LevelSettings.h"

namespace game {

// Reads and checks the level table. Always returns `count` entries: an entry that is missing or
// wrong is logged (file, level, field) and plays the default cob instead, so a bad file never
// stops the game.
// The shipped table lists block files ({"blocks": ["block00.json", ...]}), each holding up to
// `levelsPerBlock` entries from level 20·b on; a table may also hold one "levels" list itself.
constexpr size_t levelsPerBlock = 20;
// `given`, when asked, receives how many levels have an entry of their own.
std::vector<LevelSettings> LoadLevels(const std::string& path, int32_t count, int32_t* given = nullptr);
std::vector<LevelSettings> ParseLevels(const std::string& text, const std::string& path, int32_t count);

// content/levels/levels.json under the content root.
std::string LevelsPath();

} // namespace game
