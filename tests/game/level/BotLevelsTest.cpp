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

// Plays the levels, a few at a time, and checks that each was won and its stars stored.
void ExpectAllWon(const std::vector<int>& levels) {
    const fs::path dir = fs::temp_directory_path() / ("gribblet-bot-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::vector<BotRun> runs(levels.size());
    constexpr size_t together = 10;
    for (size_t first = 0; first < levels.size(); first += together) {
        std::vector<std::thread> players;
        for (size_t i = first; i < levels.size() && i < first + together; ++i) {
            players.emplace_back([&runs, &levels, i, &dir] { runs[i] = PlayLevel(levels[i], dir); });
        }
        for (std::thread& t : players) t.join();
    }
    for (size_t i = 0; i < levels.size(); ++i) {
        const int level = levels[i];
        const BotRun& run = runs[i];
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
    fs::remove_all(dir);
}

std::vector<int> Range(int first, int count) {
    std::vector<int> levels;
    for (int i = 0; i < count; ++i) levels.push_back(first + i);
    return levels;
}
} // namespace

// The first twenty levels can be won: the bot plays each, pecking only what is safe to peck.
TEST(BotLevels, FirstTwentyLevelsAreWinnable) { ExpectAllWon(Range(0, 20)); }

// The garnet rings (levels 20 to 39) and the watermelon slices (40 to 59).
TEST(BotLevels, GarnetAndWatermelonLevelsAreWinnable) { ExpectAllWon(Range(20, 40)); }

// The pea pods (levels 60 to 79) and the cherry rings (80 to 99).
TEST(BotLevels, PeaLevelsAreWinnable) { ExpectAllWon(Range(60, 20)); }
TEST(BotLevels, CherryLevelsAreWinnable) { ExpectAllWon(Range(80, 20)); }

// The berry whose seeds grow back, and the nuts: the bot waits for open shells and cracks hulls.
TEST(BotLevels, BerryAndNutLevelsAreWinnable) {
    std::vector<int> levels = Range(100, 10);
    for (int first : {120, 140, 160}) {
        const std::vector<int> more = Range(first, 10);
        levels.insert(levels.end(), more.begin(), more.end());
    }
    ExpectAllWon(levels);
}

namespace {
nlohmann::json RunFootball(const std::string& args, const fs::path& dir, int& exitCode) {
    const fs::path state = dir / "football.json";
    const std::string command = std::string(GRIBBLET_BINARY) + " --headless --scene Football --data-dir " +
                                (dir / "data").string() + " --state-out " + state.string() + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return {};
    char buffer[4096];
    while (fread(buffer, 1, sizeof buffer, pipe) > 0) {
    }
    const int status = pclose(pipe);
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(state);
    return nlohmann::json::parse(in, nullptr, false);
}
} // namespace

// The program plays football by itself for a minute; left alone, a run ends and the next begins.
TEST(BotLevels, FootballIsPlayedHeadless) {
    const fs::path dir = fs::temp_directory_path() / ("gribblet-football-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    int exitCode = -1;
    const nlohmann::json played = RunFootball("--bot --frames 3600", dir, exitCode);
    EXPECT_EQ(exitCode, 0);
    ASSERT_TRUE(played.is_object() && played.contains("football"));
    EXPECT_EQ(played["scene"], "Football");
    EXPECT_GE(played["football"]["score"].get<int>(), 20) << played["football"].dump();

    fs::remove_all(dir / "data");
    const nlohmann::json idle = RunFootball("--frames 380", dir, exitCode);
    ASSERT_TRUE(idle.is_object() && idle.contains("football"));
    EXPECT_EQ(idle["prefs"]["footballScore"]["value"], 0) << "the lost run stored its best";
    EXPECT_NE(idle["football"]["state"], "FS_BallDropped") << "a new run is under way";
    fs::remove_all(dir);
}

// The durian, apple, raspberry and rotator levels (blocks 9 to 12).
TEST(BotLevels, HulledAndMovingFruitLevelsAreWinnable) { ExpectAllWon(Range(180, 80)); }
