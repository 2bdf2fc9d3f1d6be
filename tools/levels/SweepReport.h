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
    // The human-paced bot: its share of layouts lost is the level's difficulty.
    int32_t humanRuns = 0;
    int32_t humanWins = 0;
    float humanMedianTime = 0; // of its won runs
    float FailureRate() const { return humanRuns > 0 ? float(humanRuns - humanWins) / float(humanRuns) : 0; }
    float timeFor3Stars = 0;
    float timeFor2Stars = 0;
};

float Median(std::vector<float> values);

std::vector<LevelSummary> Summarise(const std::vector<BotResult>& results,
                                    const std::vector<game::LevelSettings>& levels);

std::string ReportJson(const std::vector<LevelSummary>& summaries);
std::string ReportMarkdown(const std::vector<LevelSummary>& summaries, const std::string& command);
// The difficulty curve: above, the human-paced bot's share of layouts lost by level; below, the
// bots' median times and the star times; any layout the sure bot lost as a red bar.
std::string CurveSvg(const std::vector<LevelSummary>& summaries);

} // namespace tools
