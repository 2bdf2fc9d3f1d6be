/*
 * Tests how the level table is turned into a list of LevelSettings of exactly the requested
 * length. LoadLevels reads a file, which may hold levels or name block files, and ParseLevels
 * takes text directly. Whatever is wrong with the input, the list keeps its full length, default
 * settings fill the gaps, and the log says where the trouble was. Each test therefore captures the
 * log before loading and compares both the messages and the settings.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/level/LevelData.h"

using namespace game;

namespace {
const std::string shipped = std::string(GRIBBLET_SOURCE_DIR) + "/content/levels/levels.json";

// Warnings count as well as errors, since the comparison takes Warning and anything above it.
bool AnyError(const engine::LogCapture& log) {
    for (const auto& line : log.Lines()) {
        if (line.level >= engine::LogLevel::Warning) return true;
    }
    return false;
}
} // namespace

TEST(LevelData, ShippedLevelsAreTwentyCleanCobsThatRamp) {
    engine::LogCapture log;
    const auto levels = LoadLevels(shipped, 260);
    ASSERT_EQ(levels.size(), 260u);
    EXPECT_FALSE(AnyError(log)) << (log.Lines().empty() ? "" : log.Lines().front().text);
    EXPECT_EQ(levels[0].tutorialType, TutorialType::TT_GoodAndBad);
    EXPECT_EQ(levels[1].tutorialType, TutorialType::TT_None) << "level 1's worms come (with their arrow)";
    EXPECT_GT(levels[2].bombsAmount, 0);
    EXPECT_TRUE(levels[3].insectPresent);
    for (size_t i = 0; i < 20; ++i) {
        EXPECT_EQ(levels[i].fruitType, FruitType::Corn) << i;
        // With equal speeds the bird would stay over the same spot of the cob for ever; only the
        // difference brings new seeds to the beak.
        EXPECT_NE(levels[i].speed, levels[i].henSpeed) << "the bird must pass the seeds, level " << i;
        if (i > 0) {
            EXPECT_GE(levels[i].seedsAmount, levels[i - 1].seedsAmount) << i;
        }
    }
    EXPECT_GT(levels[19].seedsAmount, levels[0].seedsAmount);
    // The gap between the two speeds is the pace at which seeds pass the bird, so it is compared
    // as an absolute difference, whichever of them turns faster.
    EXPECT_GT(std::abs(levels[19].speed - levels[19].henSpeed), std::abs(levels[0].speed - levels[0].henSpeed));
}

// A wrong entry names the file, the level and the field, and plays the default cob.
TEST(LevelData, BadEntriesFallBackToTheDefaultCob) {
    struct Case {
        const char* entry;
        const char* field;
    };
    // Each entry has one fault. A time for three stars without one for two is reported under the
    // missing field, and the bare 7 is no object, so only its level can be named.
    const Case cases[] = {
        {R"({"fruit": "Corn", "seedsAmount": 0})", "field 'seedsAmount'"},
        {R"({"fruit": "Corn"})", "field 'seedsAmount'"},
        {R"({"fruit": "Corn", "seedsAmount": 10, "bombsAmount": -1})", "field 'bombsAmount'"},
        {R"({"fruit": "Corn", "seedsAmount": 10, "badSeedsAmount": 2.5})", "field 'badSeedsAmount'"},
        {R"({"fruit": "Banana", "seedsAmount": 10})", "field 'fruit'"},
        {R"({"fruit": "Pea", "seedsAmount": 10, "pea": {"pods": []}})", "field 'pea.pods'"},
        {R"({"fruit": "Corn", "seedsAmount": 10, "tutorialType": "TT_Dance"})", "field 'tutorialType'"},
        {R"({"fruit": "Corn", "seedsAmount": 10, "corn": {"laserSeedsAmount": -2}})", "field 'corn.laserSeedsAmount'"},
        {R"({"fruit": "Corn", "seedsAmount": 10, "radius": "big"})", "field 'radius'"},
        {R"({"fruit": "Corn", "seedsAmount": 10, "timeFor3Stars": 30})", "field 'timeFor2Stars'"},
        {R"(7)", "level 1"},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        // The faulty entry comes second, which makes it level 1 counting from zero. A good entry
        // stands before it to show that the fault does not spread.
        const std::string text = std::string(R"({"levels": [{"fruit": "Corn", "seedsAmount": 30}, )") + c.entry + "]}";
        const auto levels = ParseLevels(text, "levels.json", 3);
        EXPECT_TRUE(log.Contains("levels.json: level 1")) << c.entry;
        EXPECT_TRUE(log.Contains(c.field)) << c.entry;
        EXPECT_EQ(levels[0].seedsAmount, 30) << "the good entry stays";
        // Compared with a fresh LevelSettings instead of a literal, so a changed default needs no
        // edit here. The 10 seeds that many of the entries ask for are dropped along with the bad
        // field.
        EXPECT_EQ(levels[1].seedsAmount, LevelSettings().seedsAmount) << c.entry;
        EXPECT_EQ(levels[1].fruitType, FruitType::Corn);
    }
}

TEST(LevelData, BrokenOrMissingFilesPlayDefaultCobs) {
    // Three different failures: text that ends too early, a top level that is a list, and a levels
    // field that is not one.
    for (const char* text : {"{", "[]", R"({"levels": 3})"}) {
        engine::LogCapture log;
        const auto levels = ParseLevels(text, "levels.json", 260);
        EXPECT_EQ(levels.size(), 260u);
        EXPECT_TRUE(log.Contains("levels.json")) << text;
        EXPECT_EQ(levels[7].seedsAmount, LevelSettings().seedsAmount);
    }
    engine::LogCapture log;
    EXPECT_EQ(LoadLevels("/nonexistent/levels.json", 260).size(), 260u);
    EXPECT_TRUE(log.Contains("/nonexistent/levels.json"));
}

// A misspelt key is only reported. Unlike a wrong value, it does not cost the entry its other
// settings, so the 9 seeds stay.
TEST(LevelData, UnknownFieldsAreNamedButTheEntryStands) {
    engine::LogCapture log;
    const auto levels = ParseLevels(R"({"levels": [{"fruit": "Corn", "seedsAmount": 9, "sedsAmount": 3}]})", "l.json", 1);
    EXPECT_EQ(levels[0].seedsAmount, 9);
    EXPECT_TRUE(log.Contains("l.json: level 0: field 'sedsAmount'"));
}

// The shipped table is split into block files; a block's entries count from level 20·b, and a
// block that names anything but a file beside the table is refused.
TEST(LevelData, BlocksFillTheirOwnTwentyLevels) {
    const std::string dir = ::testing::TempDir() + "/blocks";
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before LoadLevels opens it.
    auto write = [&](const std::string& name, const std::string& text) { std::ofstream(dir + "/" + name) << text; };
    // This file exists and is valid, so following the path would give level 20 its 77 seeds. The
    // default found there shows that the name itself was refused, not that the file was absent.
    write("outside.json", R"({"levels": [{"fruit": "Corn", "seedsAmount": 77}]})");
    write("a.json", R"({"levels": [{"fruit": "Corn", "seedsAmount": 21}, {"fruit": "Corn", "seedsAmount": 0}]})");
    write("b.json", R"({"levels": [{"fruit": "Corn", "seedsAmount": 33}]})");
    // Each name holds its place whether or not it loads: a.json covers levels 0 to 19, the refused
    // path 20 to 39, b.json 40 to 59 and missing.json 60 to 79.
    write("levels.json", R"({"blocks": ["a.json", "../blocks/outside.json", "b.json", "missing.json"]})");
    engine::LogCapture log;
    const auto levels = LoadLevels(dir + "/levels.json", 100);
    EXPECT_EQ(levels[0].seedsAmount, 21);
    EXPECT_EQ(levels[1].seedsAmount, LevelSettings().seedsAmount);
    EXPECT_TRUE(log.Contains("a.json: level 1: field 'seedsAmount'"));
    EXPECT_EQ(levels[20].seedsAmount, LevelSettings().seedsAmount) << "a path outside the folder is not read";
    EXPECT_TRUE(log.Contains("levels.json: block 1"));
    // Were the refused block skipped without keeping its twenty levels, b.json would start at
    // level 20 instead.
    EXPECT_EQ(levels[40].seedsAmount, 33);
    EXPECT_TRUE(log.Contains("missing.json: cannot be read"));
}
