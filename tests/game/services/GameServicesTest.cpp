/*
 * Drives sign-in, leaderboards, achievements and the start screen's buttons through the running
 * level scene, with the local services giving the answers. Reports made straight to OnlineManager
 * take effect over the following frames, so the tests step a few frames before they check. Results
 * are read back from LocalGameServices, from the captured log, or from the file kept in the test's
 * data folder.
 */
#include <cmath>

#include "ServicesFixture.h"
#include "engine/core/Log.h"
#include "engine/store/FileStore.h"
#include "game/screens/StartScreen.h"
#include "game/services/LocalGameServices.h"
#include "game/services/OnlineManager.h"
#include "game/services/ServiceBoard.h"

using namespace game;

struct GameServicesFixture : ServicesFixture {
    OnlineManager& Online() { return *OnlineManager::GetInstance(); }
    // The cast is to a reference, so services of another type end the test with std::bad_cast
    // instead of going on with a null pointer.
    LocalGameServices& Local() { return dynamic_cast<LocalGameServices&>(*Online().Services()); }
};

TEST_F(GameServicesFixture, TheLocalPlayerIsSignedInOnceAndARepeatedCallOnlyWarns) {
    engine::LogCapture log;
    Launch();
    world->Step(1.0f / 60); // the launch scene makes the managers; the answer is not in yet
    ASSERT_TRUE(Online().Authenticating());
    EXPECT_FALSE(Online().Authenticated());
    // Called while the first request is still pending; the warning is how the test sees that the
    // repeat was dropped.
    Online().Authenticate();
    EXPECT_TRUE(log.Contains("Ignoring repeated call to Authenticate()."));
    Frames(2);
    EXPECT_TRUE(Online().Authenticated());
    EXPECT_FALSE(Online().Authenticating());
    EXPECT_TRUE(log.Contains("Login successful!"));
    Online().SaveToGP();
    EXPECT_TRUE(log.Contains("Saving progress to the cloud..."));
}

TEST_F(GameServicesFixture, LevelIndexNineReportsItsShareOfEachLevelsAchievement) {
    Arrive();
    engine::LogCapture log;
    Online().LevelPassedAchievement(9);
    Frames(2);
    // Index 9 means ten levels passed, and an entry is 10 over that achievement's target, capped
    // at 100. For levels_20 that is 10 / 20 = 50.
    const double expected[] = {100, 100, 50, 100.0 / 3, 25, 20};
    for (size_t i = 0; i < std::size(kLevelsPassed); ++i)
        EXPECT_NEAR(Local().Progress(kLevelsPassed[i].id), expected[i], 1e-3) << kLevelsPassed[i].id;
    EXPECT_TRUE(log.Contains("Successfully reported achievement progress"));
    // Progress never goes back.
    Online().LevelPassedAchievement(1);
    // Index 1 is two levels, just 10% of levels_20, so the 50 reached before has to survive this
    // report.
    Frames(2);
    EXPECT_NEAR(Local().Progress("levels_20"), 50, 1e-3);
}

TEST_F(GameServicesFixture, ScoresAndProgressAreKeptInTheDataFolderAndListed) {
    Arrive();
    engine::LogCapture log;
    Online().ReportStars(60);
    Online().ReportStars(12); // a lower total keeps the best
    Online().ReportFeedingScore(345);
    Online().GameStartedAchievement();
    Frames(2);
    EXPECT_TRUE(log.Contains("Reporting score 60 on leaderboard board_stars"));
    EXPECT_TRUE(log.Contains("Reported score successfully"));
    EXPECT_EQ(store.GetInt("gamesStarted"), 1);
    {
        // A second store on the same file shows what reached the disk, not what the services hold
        // in memory. 60 stars of 150 make 40, and one game of 100 makes 1.
        engine::FileStore saved(data / "game_services.dat");
        EXPECT_EQ(saved.GetInt("leaderboard.board_stars"), 60);
        EXPECT_EQ(saved.GetInt("leaderboard.board_feeding"), 345);
        EXPECT_NEAR(saved.GetFloat("achievement.stars_150"), 40, 1e-3);
        EXPECT_NEAR(saved.GetFloat("achievement.games_100"), 1, 1e-3);
    }
    // The start screen's buttons open our lists.
    StartScreen& start = *Play().startScreen->GetComponent<StartScreen>();
    TapNode(*start.GetNode()->FindDescendant("Leaderboards"));
    ServiceBoard* board = Local().Board();
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(board->IsOpen());
    ASSERT_EQ(board->Rows().size(), 2u);
    EXPECT_EQ(board->Rows()[0].value, "60");
    EXPECT_EQ(board->Rows()[1].value, "345");
    TapNode(*board->closeButton);
    EXPECT_FALSE(board->IsOpen());
    TapNode(*start.GetNode()->FindDescendant("Achievements"));
    ASSERT_TRUE(board->IsOpen());
    EXPECT_EQ(board->Rows().size(), 11u);
    EXPECT_EQ(board->Rows().back().value, "40%");
}

TEST_F(GameServicesFixture, StartingAndWinningALevelAreReported) {
    // One digit per level: 3 + 3 = 6 stars so far. The win below adds 3, which gives the 9
    // expected on the board.
    store.SetString("stars", "33");
    store.SetInt("gamesStarted", 49);
    Arrive();
    Play().SetLevelNumber(4);
    Start(Cob(2), 4);
    EXPECT_EQ(store.GetInt("gamesStarted"), 50);
    EXPECT_NEAR(Local().Progress("games_100"), 50, 1e-3);
    Play().timer = 1;
    for (auto& seed : Fruit().seeds) seed->seedState = Seed::SeedState::Eaten;
    Fruit().goodSeedCounter = 0;
    Play().Finish(false);
    ASSERT_TRUE(UntilResults());
    Frames(2);
    EXPECT_EQ(Local().Best("board_stars"), 9);
    EXPECT_NEAR(Local().Progress("levels_5"), 100, 1e-3);
}

TEST_F(GameServicesFixture, TheStartScreensRateButtonOpensTheStorePage) {
    Arrive();
    TapNode(*Play().startScreen->FindDescendant("RateUs"));
    EXPECT_EQ(system.urls, std::vector<std::string>{"https://store.test/gribblet"});
}
