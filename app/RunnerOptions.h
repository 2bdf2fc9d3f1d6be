#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/PrefsValue.h"

namespace app {

struct PrefOverride {
    std::string key;
    engine::PrefsValue value{int32_t(0)};
};

struct RunnerOptions {
    bool headless = false;
    bool help = false;
    std::optional<int64_t> frames;
    std::string dataDir;
    int width = 1080;       // the headless screen
    int height = 1920;
    int windowWidth = 540;  // the desktop window
    int windowHeight = 960;
    std::vector<PrefOverride> prefs;
    std::string inputFile;
    std::string stateOut;
    std::string screenshot;
    std::string scene; // start here instead of the launch scene
    std::string gallerySkin = "chick";
    bool stats = false; // print frames, frames per second and peak memory at the end
    bool bot = false;  // play the level by itself and stop at its results
    bool humanBot = false; // the bot pecks with a person's timing errors, seeded by level and layout
    std::optional<int32_t> level; // go straight to this level, as a replay does
    std::optional<uint32_t> monkey; // play everything at random from this seed (headless)
    int32_t layout = 0;           // the clock second a level lays out by (0-59) under --level
    std::string timeServer;       // base address of time.php; empty keeps the game's default
    std::string ads;              // house, none or fail; empty keeps content/services/services.json
    std::string consent;          // region, always or never; empty keeps the same file's
};

// Parses the command line; on a bad option returns false with a message in `error`.
bool ParseRunnerOptions(const std::vector<std::string>& args, RunnerOptions& out, std::string& error);
bool ParsePrefOverride(const std::string& text, PrefOverride& out, std::string& error);
std::string DefaultDataDir();
const char* RunnerHelpText();

} // namespace app
