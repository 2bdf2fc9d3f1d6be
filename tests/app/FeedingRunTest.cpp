// The feeding scene played by the program itself: by the bot, and by a scripted burst of taps.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {
// Each test gets a directory named after the process and the test, so parallel runs don't share a
// saved game. It is emptied before the test and removed after it.
struct FeedingRun : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("gribblet-feeding-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { fs::remove_all(dir); fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }

    // Plays the scene headless to the end and returns the state file it wrote. A bad exit is
    // recorded as a failure but doesn't stop the test, and an unreadable file gives a discarded
    // value instead of an exception, so callers check is_discarded first.
    nlohmann::json Run(const std::string& args) {
        const fs::path state = dir / "state.json";
        const std::string command = std::string(GRIBBLET_BINARY) + " --headless --scene Feeding --data-dir " +
                                    (dir / "data").string() + " --state-out " + state.string() + " " + args + " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        std::string output;
        char buffer[4096];
        while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
        // The output is read to its end before pclose waits, as a program blocked on a full pipe
        // would never exit.
        const int status = pclose(pipe);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
        std::ifstream in(state);
        return nlohmann::json::parse(in, nullptr, false);
    }
};
} // namespace

TEST_F(FeedingRun, TheBotFeedsWaveAfterWaveWithoutMissing) {
    const auto state = Run("--bot --frames 1500");
    ASSERT_FALSE(state.is_discarded());
    const auto& feeding = state["feeding"];
    EXPECT_EQ(state["scene"], "Feeding");
    EXPECT_EQ(state["screen"], "hud");
    EXPECT_FALSE(feeding["failed"].get<bool>());
    EXPECT_GE(feeding["wave"].get<int>(), 3);
    EXPECT_GE(feeding["score"].get<int>(), 5);
    EXPECT_FALSE(feeding["chicks"].empty());
}

TEST_F(FeedingRun, ABurstOfTapsMissesEndsTheRunWithoutARecord) {
    std::ofstream script(dir / "taps.txt");
    // Ten taps at one point, on frames 130, 134 and so on to 166, well inside the 400 frames
    // played.
    for (int frame = 130; frame < 170; frame += 4) script << frame << " tap 540 1500\n";
    // Closed here so that the lines are written out before the program opens the script.
    script.close();
    const auto state = Run("--frames 400 --input " + (dir / "taps.txt").string());
    ASSERT_FALSE(state.is_discarded());
    const auto& feeding = state["feeding"];
    EXPECT_TRUE(feeding["failed"].get<bool>());
    EXPECT_TRUE(feeding["resultShown"].get<bool>());
    EXPECT_EQ(state["screen"], "finalScreen");
    // Fired at random, none reached the one chick: a score of 0 beats no best and stores none.
    EXPECT_EQ(feeding["score"], 0);
    EXPECT_FALSE(state["prefs"].contains("feedingScore"));
}
