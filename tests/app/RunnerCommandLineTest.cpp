/*
 * Runs the game binary as a separate process and judges it by its exit code, its output and the
 * JSON state it writes. RunGame starts one process; RunToState builds on it with a headless run of
 * 30 frames and parses the state. The data directory outlives a call, so two runs in one test
 * share a saved game unless the test deletes it.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace fs = std::filesystem;

namespace {
struct Result {
    int exitCode;
    std::string output;
};

// Merges both output streams and reads them to the end before pclose, so the program can't block
// on a full pipe.
Result RunGame(const std::string& args) {
    const std::string command = std::string(GRIBBLET_BINARY) + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    const int status = pclose(pipe);
    // A program killed by a signal has no exit code; -1 stands for that and fails the checks here,
    // which want 0 or 2.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

struct RunnerCommandLine : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("gribblet-runner-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { fs::remove_all(dir); fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }

    // The old state file is deleted first, so a run that writes none gives a discarded value
    // instead of the last run's state. `extra` comes last, so a test can give a --frames of its
    // own.
    nlohmann::json RunToState(const std::string& extra) {
        const fs::path state = dir / "state.json";
        fs::remove(state);
        Result r = RunGame("--headless --frames 30 --data-dir " + (dir / "data").string() + " --state-out " +
                       state.string() + " " + extra);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        std::ifstream in(state);
        return nlohmann::json::parse(in, nullptr, false);
    }
};
} // namespace

TEST_F(RunnerCommandLine, FreshInstallOpensTheStartScreen) {
    const auto state = RunToState("");
    ASSERT_FALSE(state.is_discarded());
    EXPECT_EQ(state["scene"], "Scene1");
    EXPECT_EQ(state["screen"], "startScreen");
    EXPECT_EQ(state["frame"], 30);
    EXPECT_EQ(state["coins"], 0);
    EXPECT_EQ(state["stars"].size(), 260u);
    EXPECT_EQ(state["prefs"]["update04Shown"]["value"], 1);
}

TEST_F(RunnerCommandLine, OldProgressSeesTheUpdateNoticeOnceThenTheStartScreen) {
    // The text holds one digit per level: 32100 reads back as 3, 2, 1, 0, 0 stars.
    auto state = RunToState("--pref stars=s:32100 --pref coins=i:7");
    EXPECT_EQ(state["screen"], "updateScreen");
    const std::vector<int> head(state["stars"].begin(), state["stars"].begin() + 5);
    EXPECT_EQ(head, (std::vector<int>{3, 2, 1, 0, 0}));
    EXPECT_EQ(state["coins"], 7);
    // No prefs this time: the coins and the seen notice must come from the data directory the
    // first run left.
    state = RunToState("");
    EXPECT_EQ(state["screen"], "startScreen") << "the saved game remembers the notice";
    EXPECT_EQ(state["coins"], 7);
}

TEST_F(RunnerCommandLine, BadArgumentsAndScriptsAreRefusedWithAReason) {
    std::ofstream(dir / "bad.txt") << "# a comment\n10 tap 100 200\n12 jump 1 2\n";
    const std::pair<std::string, std::string> cases[] = {
        {"--frames x", "--frames"},
        {"--pref coins=q:1", "type must be"},
        {"--pref coins=i:abc", "not a 32-bit integer"},
        {"--size 100", "--size"},
        {"--bogus", "unknown option"},
        {"--ads maybe", "--ads wants house, none or fail"},
        {"--consent eu", "--consent wants region, always or never"},
        {"--bot-skill perfect", "--bot-skill wants sure or human"},
        {"--headless --input " + (dir / "bad.txt").string(), "line 3"},
    };
    for (const auto& [args, message] : cases) {
        // A valid --frames 1 follows each case, so "--frames x" must be refused even when a good
        // value comes later.
        const Result r = RunGame(args + " --frames 1 --data-dir " + dir.string());
        EXPECT_EQ(r.exitCode, 2) << args;
        EXPECT_NE(r.output.find(message), std::string::npos) << args << ": " << r.output;
    }
}

TEST_F(RunnerCommandLine, HelpNamesEveryOption) {
    const Result r = RunGame("--help");
    EXPECT_EQ(r.exitCode, 0);
    for (const char* option : {"--headless", "--frames", "--data-dir", "--size", "--pref", "--input", "--state-out",
                               "--ads", "--consent", "--bot-skill"}) {
        EXPECT_NE(r.output.find(option), std::string::npos) << option;
    }
}

TEST_F(RunnerCommandLine, TheSameInputMakesTheSameRun) {
    std::ofstream(dir / "in.txt") << "40 tap 540 960\n50 key space\n60 hold-key escape 3\n";
    const std::string args = "--input " + (dir / "in.txt").string();
    auto first = RunToState(args);
    // Without this the second run would start from the first one's saved game.
    fs::remove_all(dir / "data");
    auto second = RunToState(args);
    EXPECT_EQ(first, second);
}

TEST_F(RunnerCommandLine, TheSnapshotShowsTheShopAndTheDialogOnScreen) {
    // The start screen's skins button, over a saved game that owns and wears the parrot.
    std::ofstream(dir / "shop.txt") << "40 tap 540 1600\n";
    auto shop = RunToState("--frames 120 --pref skinUnlocked3=i:1 --pref currentSkin=i:3 --input " +
                           (dir / "shop.txt").string());
    ASSERT_FALSE(shop.is_discarded());
    EXPECT_EQ(shop["screen"], "skins");
    EXPECT_EQ(shop["shop"]["wornSkin"], 3);
    // Only skin 3 was unlocked by a pref; 0 and 18 are owned without one.
    EXPECT_EQ(shop["shop"]["unlockedSkins"], nlohmann::json::array({0, 3, 18}));
    EXPECT_EQ(shop["shop"]["scroll"], 230) << "no video: the gift row is scrolled out of sight";
    EXPECT_TRUE(shop["dialog"].is_null());

    // Play level 6 and peck until it ends: the rating nudge is due on its results.
    std::ofstream script(dir / "peck.txt");
    script << "60 tap 540 1320\n";
    // Pecks every eight frames from 200 to 1392, leaving some 200 of the 1600 frames for the
    // results to show.
    for (int i = 0; i < 150; ++i) script << 200 + 8 * i << " key space\n";
    script.close();
    // The parrot game from above must not carry over into this run.
    fs::remove_all(dir / "data");
    auto rated = RunToState("--frames 1600 --pref ratePrompt.events=i:25 --pref lastLevelUnlocked=i:5 --input " +
                            (dir / "peck.txt").string());
    ASSERT_FALSE(rated.is_discarded());
    EXPECT_EQ(rated["screen"], "finalScreen");
    EXPECT_EQ(rated["dialog"]["title"], "Rate Gribblet");
    EXPECT_EQ(rated["dialog"]["buttons"], nlohmann::json::array({"Rate now", "No, thanks", "Later"}));
}
