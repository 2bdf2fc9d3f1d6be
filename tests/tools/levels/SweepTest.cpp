/*
 * Checks the level sweep from its number lists to its report. One test parses list text, the next
 * runs the game binary over two levels and two layouts and passes the results through the summary,
 * the curve and the Markdown table, and the last gives the plan a binary that does not exist. The
 * build must define GRIBBLET_BINARY and GRIBBLET_SOURCE_DIR.
 */
#include <gtest/gtest.h>

#include "engine/scene/Content.h"
#include "game/level/LevelData.h"
#include "tools/levels/SweepReport.h"
#include "tools/levels/SweepRunner.h"

using namespace tools;

TEST(LevelSweep, NumberListsTakeRangesAndRefuseTheRest) {
    std::vector<int32_t> out;
    EXPECT_TRUE(ParseNumberList("0-2,7", 0, 59, out));
    EXPECT_EQ(out, (std::vector<int32_t>{0, 1, 2, 7}));
    // With limits 0 and 59, 60 is out of range; the others fail on empty text, stray letters, a
    // reversed range, a sign or an empty item.
    for (const char* bad : {"", "5x", "3-1", "60", "-1", "1,,2", "a-b"}) {
        EXPECT_FALSE(ParseNumberList(bad, 0, 59, out)) << bad;
    }
}

// The real program plays real levels, each layout by the sure bot and again by the human-paced
// one; the summary counts the sure bot's wins, takes their median time, and keeps the others apart.
TEST(LevelSweep, BotWinsShippedLevelsAndTheSummaryReadsThem) {
    SweepPlan plan;
    plan.binary = GRIBBLET_BINARY;
    plan.workDir = ::testing::TempDir() + "/sweep";
    plan.levels = {0, 5};
    plan.layouts = {0, 31};
    plan.jobs = 4;
    const auto results = RunSweep(plan);
    // 2 levels x 2 layouts x 2 bots = 8 runs.
    ASSERT_EQ(results.size(), 8u);
    std::vector<BotResult> sure;
    for (const BotResult& r : results) {
        EXPECT_TRUE(r.ran) << "level " << r.level << " layout " << r.layout;
        if (r.human) continue;
        EXPECT_TRUE(r.won) << "level " << r.level << " layout " << r.layout;
        EXPECT_GT(r.time, 0.5f);
        sure.push_back(r);
    }
    ASSERT_EQ(sure.size(), 4u);
    engine::Content::SetRoot(std::string(GRIBBLET_SOURCE_DIR) + "/content");
    const auto levels = game::LoadLevels(game::LevelsPath(), 260);
    const auto summaries = Summarise(results, levels);
    ASSERT_EQ(summaries.size(), 2u);
    EXPECT_EQ(summaries[1].level, 5);
    EXPECT_EQ(summaries[1].wins, 2);
    // Results come in plan order, so sure[2] and sure[3] are the two layouts of level 5; the
    // median of two times is their mean.
    EXPECT_FLOAT_EQ(summaries[1].medianTime, 0.5f * (sure[2].time + sure[3].time));
    EXPECT_EQ(summaries[1].humanRuns, 2);
    EXPECT_EQ(summaries[1].humanWins, 2); // an early cob is no trouble to a person
    EXPECT_EQ(summaries[1].timeFor3Stars, levels[5].timeFor3Stars);
    const std::string svg = CurveSvg(summaries);
    EXPECT_NE(svg.find("<polyline"), std::string::npos);
    // The table counts levels from 1, so level index 5 appears as 6.
    EXPECT_NE(ReportMarkdown(summaries, "cmd").find("| 6 | Corn | 2/2 |"), std::string::npos);
}

TEST(LevelSweep, AProgramThatCannotRunIsNotAWin) {
    SweepPlan plan;
    plan.binary = "/nonexistent/gribblet";
    plan.workDir = ::testing::TempDir() + "/sweep-missing";
    plan.levels = {0};
    plan.layouts = {0};
    plan.human = false;
    const auto results = RunSweep(plan);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].ran);
    EXPECT_FALSE(results[0].won);
    // With no win there is no time to take a median of, and the summary must give 0.
    EXPECT_EQ(Summarise(results, {})[0].medianTime, 0);
}
