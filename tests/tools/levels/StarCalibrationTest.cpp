#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/level/LevelData.h"
#include "tools/levels/StarCalibration.h"

using namespace tools;

TEST(StarCalibration, StarTimesGrowWithTheBotsTimeInHalfSeconds) {
    struct Case {
        float median, three, two;
    };
    for (const Case& c : {Case{0, 1.5f, 6.5f}, Case{4, 7, 14}, Case{4.1f, 7.5f, 15}, Case{10, 16, 32}}) {
        const StarTimes t = CalibrateStars(c.median, 0);
        EXPECT_FLOAT_EQ(t.timeFor3Stars, c.three) << c.median;
        EXPECT_FLOAT_EQ(t.timeFor2Stars, c.two) << c.median;
    }
}

// A bot that taps thirty times a second sets no time a player could reach: the taps count too.
TEST(StarCalibration, ManyQuickTapsLengthenTheStarTimes) {
    EXPECT_FLOAT_EQ(CalibrateStars(2, 30).timeFor3Stars, 13.5f);
    EXPECT_FLOAT_EQ(CalibrateStars(2, 30).timeFor2Stars, 27);
    EXPECT_FLOAT_EQ(CalibrateStars(8, 10).timeFor3Stars, 13) << "the time rules when the taps are few";
}

// A person who waits for safe chances is slower than the sure bot: three stars stay in their reach.
TEST(StarCalibration, TheHumanPacedTimeLengthensThemWhenItIsSlower) {
    EXPECT_FLOAT_EQ(CalibrateStars(4, 0, 11.2f).timeFor3Stars, 12.5f);
    EXPECT_FLOAT_EQ(CalibrateStars(4, 0, 11.2f).timeFor2Stars, 25);
    EXPECT_FLOAT_EQ(CalibrateStars(4, 0, 5).timeFor3Stars, 7) << "the sure bot's rule holds when it is longer";
}

// Only won levels get new times; every other field, and every other level, stays as it was.
TEST(StarCalibration, WritesWonLevelsIntoTheirBlockFiles) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(::testing::TempDir()) / "calibrate";
    fs::create_directories(dir);
    std::ofstream(dir / "levels.json") << R"({"blocks": ["a.json", "b.json"]})";
    std::ofstream(dir / "a.json") << R"({"levels": [{"fruit": "Corn", "seedsAmount": 9, "corn": {"laserSeedsAmount": 1}}]})";
    std::ofstream(dir / "b.json") << R"({"levels": [{"fruit": "Corn", "seedsAmount": 5, "timeFor3Stars": 3, "timeFor2Stars": 4}]})";
    std::vector<LevelSummary> summaries(2);
    summaries[0] = {0, "Corn", 3, 3, 4.0f};
    summaries[1] = {20, "Corn", 3, 0, 0};
    std::vector<std::string> written;
    std::string error;
    ASSERT_TRUE(WriteStarTimes((dir / "levels.json").string(), summaries, written, error)) << error;
    EXPECT_EQ(written.size(), 1u);
    const auto levels = game::LoadLevels((dir / "levels.json").string(), 40);
    EXPECT_EQ(levels[0].seedsAmount, 9);
    EXPECT_EQ(levels[0].fruit["laserSeedsAmount"], 1);
    EXPECT_FLOAT_EQ(levels[0].timeFor3Stars, 7);
    EXPECT_FLOAT_EQ(levels[0].timeFor2Stars, 14);
    EXPECT_FLOAT_EQ(levels[20].timeFor3Stars, 3) << "a level the bot never won keeps its times";
    std::ifstream in(dir / "a.json");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(text.find(R"(    {"fruit": "Corn", "seedsAmount": 9, "corn": {"laserSeedsAmount": 1}, "timeFor3Stars": 7)"),
              std::string::npos) << text;
}
