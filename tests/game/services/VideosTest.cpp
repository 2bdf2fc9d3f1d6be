/*
 * Follows house videos from loading to their outcome, first through AdsManager directly and then
 * through the places in the game that offer one: reviving, skipping a level and unlocking the
 * next. A video has to be ready before it is shown, and the reward comes when the spot ends, so
 * the tests wait for isVideoReady, start the spot, step past its end and look at what changed.
 */
#include <optional>

#include "ServicesFixture.h"
#include "game/level/Seed.h"
#include "game/screens/FinalScreen.h"
#include "game/screens/LevelScreen.h"
#include "game/services/VideoSpot.h"

using namespace game;

namespace {
// Every answer a video caller heard, in order.
struct Answers {
    std::vector<bool> heard;
    std::function<void(bool)> Callback() {
        // The callback keeps a pointer to this object, so an Answers has to live until the last
        // video it was handed to is over.
        return [this](bool ok) { heard.push_back(ok); };
    }
};
} // namespace

TEST_F(ServicesFixture, AHouseVideoLoadsInOneToTwoSecondsAndPaysWhenWatchedToTheEnd) {
    Arrive();
    for (int i = 0; i < 60 && !Ads().IsInitialised(); ++i) Frames(1);
    ASSERT_TRUE(Ads().IsInitialised()) << "no consent asked here: videos start at launch";
    Frames(55); // under a second since the load began
    EXPECT_FALSE(House().IsAvailable());
    // 55 + 70 = 125 frames, just over two seconds since the load began.
    Frames(70);
    EXPECT_TRUE(House().IsAvailable()) << "loaded within two seconds";
    // The provider can have a video before AdsManager knows of it: isVideoReady follows from a
    // poll, so it may lag by up to a second.
    ASSERT_TRUE(UntilVideoReady(1.1f)) << "the poll sees it within a second";

    Answers answers;
    Ads().ShowVideo(answers.Callback());
    EXPECT_FALSE(Ads().isVideoReady);
    VideoSpot* spot = House().Spot();
    ASSERT_NE(spot, nullptr);
    EXPECT_TRUE(spot->IsPlaying());
    EXPECT_TRUE(spot->Owner().IsActiveInHierarchy());
    // 288 frames in, a fraction of a second is left and the countdown still reads 1. The 20 frames
    // after that carry the spot past its end.
    Frames(int(4.8f * 60));
    EXPECT_TRUE(answers.heard.empty()) << "no reward before the spot ends";
    EXPECT_EQ(spot->countdown->text, "Reward in 1");
    Frames(20);
    // Comparing the whole vector also proves that the callback ran once, not twice.
    EXPECT_EQ(answers.heard, std::vector<bool>{true});
    EXPECT_FALSE(spot->Owner().IsActiveSelf());
    EXPECT_TRUE(UntilVideoReady(3.1f)) << "the next video loads by itself";
}

TEST_F(ServicesFixture, ClosingASpotEarlyGivesNothingAndTheNextOneLoads) {
    Arrive();
    ASSERT_TRUE(UntilVideoReady());
    Answers answers;
    Ads().ShowVideo(answers.Callback());
    Frames(120);
    VideoSpot* spot = House().Spot();
    ASSERT_TRUE(spot->IsPlaying());
    TapNode(*spot->closeButton);
    EXPECT_FALSE(spot->IsPlaying());
    EXPECT_FALSE(spot->Owner().IsActiveSelf());
    // Six seconds are longer than the spot would have lasted and leave time for the next load, so
    // a late answer would show up here.
    Frames(6 * 60);
    EXPECT_TRUE(answers.heard.empty()) << "neither rewarded nor failed";
    EXPECT_TRUE(Ads().isVideoReady);
}

TEST_F(ServicesFixture, AShowBeforeTheLoadFailsAndTheSecondCallbackGetsTheOutcome) {
    Arrive();
    for (int i = 0; i < 60 && !Ads().IsInitialised(); ++i) Frames(1);
    ASSERT_FALSE(House().IsAvailable());
    Answers early;
    Ads().ShowVideo(early.Callback());
    // No frame is stepped between the call and this check: the callback runs inside ShowVideo
    // itself.
    EXPECT_EQ(early.heard, std::vector<bool>{false}) << "nothing loaded yet: the show fails at once";

    ASSERT_TRUE(UntilVideoReady());
    Answers first, second;
    Ads().ShowVideo(first.Callback());
    Frames(30);
    // One callback is held per showing, so this one takes the place of the first, which is then
    // never called.
    Ads().ShowVideo(second.Callback()); // asked again while the spot plays
    Frames(6 * 60);
    EXPECT_TRUE(first.heard.empty());
    EXPECT_EQ(second.heard, std::vector<bool>{true});
}

TEST_F(ServicesFixture, WatchingTheReviveSpotPlaysOn) {
    Arrive();
    ASSERT_TRUE(UntilVideoReady());
    Start(Cob(12));
    // Eight of ten good seeds are eaten and two are left, with a bad one placed where the press
    // will hit it. The round is lost close to its end, and the revive offer appears.
    Fruit().goodSeedsOnStart = 10;
    Seed& bad = SeedAt(11);
    bad.InitType(Seed::SeedType::Bad);
    for (int i = 0; i < 8; ++i) SeedAt(size_t(i)).seedState = Seed::SeedState::Eaten;
    Fruit().goodSeedCounter = 2;
    Arrange({{&bad, 0}});
    PressSpace();
    Frames(20);
    ASSERT_TRUE(HudOf().revive->IsActiveSelf());
    TapNode(*HudOf().revive->FindDescendant("Watch"));
    ASSERT_TRUE(House().IsShowing());
    EXPECT_TRUE(Play().IsPaused());
    // 312 frames, enough for the whole spot to play and the reward to arrive.
    Frames(int(5.2f * 60));
    EXPECT_FALSE(House().IsShowing());
    EXPECT_FALSE(Play().IsPaused()) << "revived";
    EXPECT_FALSE(Play().result.shown);
}

TEST_F(ServicesFixture, WatchingTheSkipSpotGoesStraightIntoTheNextLevel) {
    store.SetInt("lastLevelUnlocked", 5);
    Arrive();
    Play().SetLevelNumber(5);
    ASSERT_TRUE(UntilVideoReady());
    Start(Cob(4), 5);
    // Finish(true) ends the level as lost, which is what brings up the skip button.
    Play().Finish(true);
    ASSERT_TRUE(UntilResults());
    while (Play().IsFading()) Frames(1);
    FinalScreen& screen = *Play().finalScreen->GetComponent<FinalScreen>();
    Frames(1);
    ASSERT_TRUE(screen.skipButton->IsActiveSelf());
    TapNode(*screen.skipButton);
    ASSERT_TRUE(House().IsShowing());
    Frames(int(5.2f * 60));
    // Gameplay may not exist for a while as the next level is loaded, so the null test has to come
    // before the look at its hud. The wait ends after 120 frames at the latest.
    for (int i = 0; i < 120 && (Gameplay::Instance() == nullptr || !Gameplay::Instance()->hud->IsActiveSelf()); ++i)
        Frames(1);
    EXPECT_EQ(store.GetInt("lastLevelUnlocked"), 6);
    EXPECT_EQ(Play().GetLevelNumber(), 6);
    EXPECT_TRUE(Play().hud->IsActiveSelf()) << "playing the next level";
}

TEST_F(ServicesFixture, WatchingTheSpotOnTheNextLevelsIconUnlocksAndPlaysIt) {
    store.SetInt("lastLevelUnlocked", 7);
    store.SetInt("update04Shown", 1);
    Arrive();
    ASSERT_TRUE(UntilVideoReady());
    Play().OpenLevels();
    Frames(1);
    while (Play().IsFading()) Frames(1);
    LevelScreen& screen = *Play().levelScreen->GetComponent<LevelScreen>();
    Frames(1);
    // Icon 8 is the first locked one, as 7 is the last level unlocked; tapping it offers a video
    // instead of starting the level.
    TapNode(*screen.iconHolders[8]);
    ASSERT_TRUE(House().IsShowing());
    EXPECT_EQ(Play().GetLastLevelUnlocked(), 7) << "not before the spot has ended";
    Frames(int(5.2f * 60));
    // The level starts some frames after the reward, so these give it time to come up.
    Frames(40);
    EXPECT_EQ(Play().GetLastLevelUnlocked(), 8);
    EXPECT_EQ(Play().GetLevelNumber(), 8);
    EXPECT_TRUE(Play().hud->IsActiveSelf());
}
