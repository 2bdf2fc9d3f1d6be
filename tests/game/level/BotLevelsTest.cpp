#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {
struct BotRun {
    int exitCode = -1;
    std::string output;
    nlohmann::json state;
};

BotRun PlayLevel(int level, const fs::path& dir) {
    const fs::path data = dir / ("data" + std::to_string(level));
    const fs::path state = dir / ("state" + std::to_string(level) + ".json");
    const std::string command = std::string(GRIBBLET_BINARY) + " --headless --bot --level " + std::to_string(level) +
                                " --data-dir " + data.string() + " --state-out " + state.string() + " 2>&1";
    BotRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(state);
    run.state = nlohmann::json::parse(in, nullptr, false);
    return run;
}
void ExpectWon(const BotRun& run, int level) {
    SCOPED_TRACE("level " + std::to_string(level) + "\n" + run.output.substr(0, 2000));
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_TRUE(run.state.is_object());
    EXPECT_EQ(run.state["screen"], "finalScreen");
    const auto& outcome = run.state["level"];
    EXPECT_EQ(outcome["number"], level);
    EXPECT_EQ(outcome["result"], "won");
    EXPECT_GE(outcome["stars"].get<int>(), 1);
    EXPECT_GT(outcome["time"].get<double>(), 0.5);
    EXPECT_EQ(run.state["stars"][size_t(level)], outcome["stars"]) << "the stars are stored";
    EXPECT_EQ(run.state["lastLevelUnlocked"], level + 1);
}
} // namespace

// The first twenty levels can be won: the bot plays each, pecking only what is safe to peck.
TEST(BotLevels, FirstTwentyLevelsAreWinnable) {
    const fs::path dir = fs::temp_directory_path() / ("gribblet-bot-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::vector<BotRun> runs(20);
    std::vector<std::thread> players;
    for (int level = 0; level < 20; ++level) {
        players.emplace_back([&runs, level, &dir] { runs[size_t(level)] = PlayLevel(level, dir); });
    }
    for (std::thread& t : players) t.join();
    for (int level = 0; level < 20; ++level) ExpectWon(runs[size_t(level)], level);
    fs::remove_all(dir);
}

// The durian, apple, raspberry and rotator levels (blocks 9 to 12) can be won too, six at a time.
TEST(BotLevels, HulledAndMovingFruitLevelsAreWinnable) {
    const fs::path dir = fs::temp_directory_path() / ("gribblet-bot-movers-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::vector<int> levels;
    for (int block = 9; block <= 12; ++block) {
        for (int i = 0; i < 20; ++i) levels.push_back(block * 20 + i);
    }
    std::vector<BotRun> runs(levels.size());
    for (size_t first = 0; first < levels.size(); first += 6) {
        std::vector<std::thread> players;
        for (size_t i = first; i < std::min(first + 6, levels.size()); ++i) {
            players.emplace_back([&runs, &levels, i, &dir] { runs[i] = PlayLevel(levels[i], dir); });
        }
        for (std::thread& t : players) t.join();
    }
    for (size_t i = 0; i < levels.size(); ++i) ExpectWon(runs[i], levels[i]);
    fs::remove_all(dir);
}
