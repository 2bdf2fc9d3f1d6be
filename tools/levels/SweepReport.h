#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/level/LevelSettings.h"
#include "tools/levels/SweepRunner.h"

namespace tools {

// What the bot made of one level over its layouts, beside the level's star times.
struct LevelSummary {
    int32_t level = 0;
    std::string fruit;
    int32_t runs = 0;
    int32_t wins = 0;
    float medianTime = 0; // of the won runs; 0 when none was won
    float slowestTime = 0;
    float medianPecks = 0; // the bot's taps in a won run
    float timeFor3Stars = 0;
    float timeFor2Stars = 0;
};

float Median(std::vector<float> values);

std::vector<LevelSummary> Summarise(const std::vector<BotResult>& results,
                                    const std::vector<game::LevelSettings>& levels);

std::string ReportJson(const std::vector<LevelSummary>& summaries);
std::string ReportMarkdown(const std::vector<LevelSummary>& summaries, const std::string& command);
// The difficulty curve: the bot's median time by level, the star times, and failures in red.
std::string CurveSvg(const std::vector<LevelSummary>& summaries);

} // namespace tools
