#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tools {

// One bot run: a level laid out at one clock second.
struct BotResult {
    int32_t level = 0;
    int32_t layout = 0;
    bool won = false;
    bool ran = false; // false when the program could not be run or left no state
    float time = 0;   // seconds of play until the results screen
    int32_t stars = 0;
    int32_t pecks = 0; // the bot's taps
    bool human = false; // played by the bot with a person's timing
};

struct SweepPlan {
    std::string binary;     // the game program
    std::string workDir;    // scratch folders for each run's save and state
    std::vector<int32_t> levels;
    std::vector<int32_t> layouts;
    int jobs = 1;
    bool human = true; // each run is played again by the bot with a person's timing
};

// Plays every (level, layout) of the plan with `binary --headless --bot` (and, with `human`, again
// with `--bot-skill human`), `jobs` at a time, each in a fresh data folder. Results come back in
// plan order, the sure run of a layout before its human one.
std::vector<BotResult> RunSweep(const SweepPlan& plan);

// Parses "0-19,40,42-45" into numbers within [low, high]; false on anything else.
bool ParseNumberList(const std::string& text, int32_t low, int32_t high, std::vector<int32_t>& out);

} // namespace tools
