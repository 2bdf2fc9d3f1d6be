/*
 * Runs the game's own level loader on a table and turns the warnings and errors it logs into a
 * list of problems, so the check follows the loader's rules.
 */
#include "tools/levels/LevelCheck.h"

#include "engine/core/Log.h"
#include "game/level/LevelData.h"

namespace tools {

std::vector<std::string> CheckLevelTable(const std::string& levelsPath, int levelsCount, bool partial) {
    std::vector<std::string> problems;
    engine::LogCapture log;
    int32_t given = 0;
    game::LoadLevels(levelsPath, levelsCount, &given);
    for (const auto& line : log.Lines()) {
        if (line.level >= engine::LogLevel::Warning) problems.push_back(line.text);
    }
    // A partial table may leave levels out, so the count is then not compared.
    if (!partial && given < levelsCount) {
        problems.push_back(levelsPath + ": only " + std::to_string(given) + " of " + std::to_string(levelsCount) +
                           " levels have an entry");
    }
    return problems;
}

} // namespace tools
