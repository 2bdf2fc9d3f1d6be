#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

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

// Plays levels first ... first + count - 1 with the bot, a few at a time, and checks each was won
// and stored.
void ExpectAllWon(int first, int count) {
    const fs::path dir = fs::temp_directory_path() / ("gribblet-bot-" + std::to_string(::getpid()) + "-" +
                                                      std::to_string(first));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::vector<BotRun> runs(static_cast<size_t>(count));
    constexpr int together = 10;
    for (int batch = 0; batch < count; batch += together) {
        std::vector<std::thread> players;
        for (int i = batch; i < count && i < batch + together; ++i) {
            players.emplace_back([&runs, i, first, &dir] { runs[size_t(i)] = PlayLevel(first + i, dir); });
        }
        for (std::thread& t : players) t.join();
    }
    for (int i = 0; i < count; ++i) {
        const int level = first + i;
        const BotRun& run = runs[size_t(i)];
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
} // namespace

// The first twenty levels can be won: the bot plays each, pecking only what is safe to peck.
TEST(BotLevels, FirstTwentyLevelsAreWinnable) { ExpectAllWon(0, 20); }

// So can the garnet levels (20 ... 39) and the watermelon levels (40 ... 59).
TEST(BotLevels, RowFruitLevelsAreWinnable) { ExpectAllWon(20, 40); }
