/*
 * Plays a short level to a win or a failure and checks the results panel that follows: stars,
 * bird, buttons, rating prompt, and the screen each way out leads to. A test calls `Win` or
 * `Fail`, which choose a level, end it and wait for the panel and its fade, and then reads the
 * panel or taps its buttons. The store outlives scene loads, so stars, the current level and the
 * rating keys pass from one level to the next within a test. Level numbers count from 0 here,
 * while the panel shows them plus one.
 */
#include "level/LevelFixture.h"
#include "game/level/Parts.h"
#include "game/screens/FinalScreen.h"
#include "engine/scene/SoundSource.h"

using namespace game;

// Ends a level of our own and waits for the results panel.
struct FinalScreenFixture : LevelFixture {
    // Fetched again at each call, since leaving the panel can load the scene anew. A reference
    // taken earlier belongs to the old scene.
    FinalScreen& Screen() { return *Play().finalScreen->GetComponent<FinalScreen>(); }

    // The level is chosen as the level select does, so a reload finds it stored.
    void Choose(int number) {
        // Arrives only when there is no started game, so a second level in the same test keeps the
        // scene it is in.
        if (Gameplay::Instance() == nullptr || !Gameplay::Instance()->HasStarted()) Arrive();
        Play().SetLevelNumber(number);
    }

    // Leaves one seed of four to eat: three are marked eaten and the counter is set to 1, so a
    // single press of space ends the level. The time is written just before that press and decides
    // the stars: 5 s gives three, 15 s gives two.
    FinalScreen& Win(int number, float seconds) {
        Choose(number);
        Start(Cob(4), number);
        for (size_t i = 0; i + 1 < 4; ++i) SeedAt(i).seedState = Seed::SeedState::Eaten;
        Fruit().goodSeedCounter = 1;
        Arrange({{&SeedAt(3), 0}});
        Play().timer = seconds;
        PressSpace();
        EXPECT_TRUE(UntilResults());
        while (Play().IsFading()) Frames(1);
        return Screen();
    }

    // Ends the level directly as failed, without playing it.
    FinalScreen& Fail(int number) {
        Choose(number);
        Start(Cob(4), number);
        Play().Finish(true);
        EXPECT_TRUE(UntilResults());
        while (Play().IsFading()) Frames(1);
        return Screen();
    }

    static std::string Animation(const engine::Ref<engine::Node>& part) {
        return std::string(SkeletonOf(part)->Current(0).AnimationName());
    }

    engine::Vec2 OnScreen(const engine::Ref<engine::Node>& node) {
        const auto c = node->GetComponent<engine::UiRect>()->GetCanvasCorners();
        return engine::Canvas::Of(*node)->CanvasToScreen((c[0] + c[1] + c[2] + c[3]) * 0.25f);
    }

    // Taps a button and waits for the scene it leads to.
    void TapAndReload(const engine::Ref<engine::Node>& button) {
        // The panel is looked up through `Play()` on each pass, so the wait ends once the panel of
        // the current scene is hidden. The five extra frames let the new screen settle.
        Tap(OnScreen(button));
        for (int i = 0; i < 120 && Play().finalScreen->IsActiveSelf(); ++i) Frames(1);
        Frames(5);
    }
};

TEST_F(FinalScreenFixture, WinShowsNewStarsOneByOneAndContinueGoesOn) {
    FinalScreen& screen = Win(5, 5);
    EXPECT_FALSE(screen.isFailScreen);
    EXPECT_EQ(screen.levelCompleted->text, "LEVEL: 6");
    EXPECT_TRUE(screen.continueButton->IsActiveSelf());
    EXPECT_FALSE(screen.restartButtonWin->IsActiveSelf()) << "no replay offered after three stars";
    EXPECT_FALSE(screen.failed->GetNode()->IsActiveSelf());
    EXPECT_FALSE(screen.skipButton->IsActiveSelf());
    // `rfind` from position 0 matches only at the start of the name, so any dance animation will
    // do.
    EXPECT_EQ(Animation(screen.bird).rfind("dance", 0), 0u) << Animation(screen.bird);
    for (const auto& star : screen.starSkeletons) EXPECT_EQ(Animation(star), "black");
    // 33 frames are 0.55 s, just after the first star and before the second.
    Frames(int(0.55f * 60)); // the first star comes after half a second
    EXPECT_EQ(Animation(screen.starSkeletons[0]), "appear");
    EXPECT_EQ(Animation(screen.starSkeletons[1]), "black");
    Frames(int(1.3f * 60));
    for (const auto& star : screen.starSkeletons) EXPECT_EQ(Animation(star), "appear");

    TapAndReload(screen.continueButton);
    EXPECT_EQ(store.GetInt("currentLevelNumber"), 6);
    ASSERT_NE(Gameplay::Instance(), nullptr);
    EXPECT_EQ(Play().GetLevelNumber(), 6);
    EXPECT_TRUE(Play().hud->IsActiveSelf()) << "the next level starts at once";
}

TEST_F(FinalScreenFixture, ReplayKeepsTheLevelAndOldStarsShowWhiteAtOnce) {
    // One digit for each level, found by its number: the sixth character belongs to level 5 and
    // holds two stars.
    store.SetString("stars", "000002");
    FinalScreen& screen = Win(5, 15); // two stars again: nothing new
    EXPECT_TRUE(screen.restartButtonWin->IsActiveSelf());
    EXPECT_EQ(Animation(screen.starSkeletons[0]), "white");
    EXPECT_EQ(Animation(screen.starSkeletons[1]), "white");
    EXPECT_EQ(Animation(screen.starSkeletons[2]), "black");
    // Two seconds, longer than the whole show of three new stars in the test above.
    Frames(120);
    EXPECT_EQ(Animation(screen.starSkeletons[2]), "black") << "no star show without a new star";
    TapAndReload(screen.restartButtonWin);
    EXPECT_EQ(store.GetInt("currentLevelNumber"), 5);
    EXPECT_EQ(Play().GetLevelNumber(), 5);
    EXPECT_TRUE(Play().hud->IsActiveSelf());
}

TEST_F(FinalScreenFixture, FailShowsTheSulkingBirdAndNoWayOn) {
    // Level 4 already has one star here, yet the failed panel must show all three black.
    store.SetString("stars", "00001");
    FinalScreen& screen = Fail(4);
    EXPECT_TRUE(screen.isFailScreen);
    EXPECT_TRUE(screen.failed->GetNode()->IsActiveSelf());
    EXPECT_EQ(screen.levelFailed->text, "LEVEL: 5");
    EXPECT_TRUE(screen.restartButtonFail->IsActiveSelf());
    EXPECT_FALSE(screen.continueButton->IsActiveSelf());
    EXPECT_FALSE(screen.levelCompleted->GetNode()->IsActiveSelf());
    EXPECT_EQ(Animation(screen.bird).rfind("fail", 0), 0u) << Animation(screen.bird);
    for (const auto& star : screen.starSkeletons) EXPECT_EQ(Animation(star), "black");
    Frames(2);
    EXPECT_FALSE(screen.skipButton->IsActiveSelf()) << "no video is ever ready yet";
    // The skip answer comes at once and unrewarded: nothing changes.
    screen.SkipTapped();
    Frames(30);
    EXPECT_TRUE(Play().finalScreen->IsActiveSelf());
    EXPECT_EQ(Play().GetLastLevelUnlocked(), 0);
}

TEST_F(FinalScreenFixture, RatingPromptFromDisplayLevelTwelveThenThirtyTwo) {
    struct Case {
        int number;
        const char* key; // the step key stored by this win, or none
    };
    // The order matters, as the keys stay in the store. Number 11 is shown as 12 and uses up the
    // first step, so 20 asks nothing. Number 31 uses up the second, so 40 asks nothing either.
    const Case cases[] = {{10, nullptr}, {11, "rate12Shown"}, {20, nullptr}, {31, "rate32Shown"}, {40, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        // Read before the win, so that a key set by an earlier case is not taken for one set by
        // this case.
        const bool had12 = store.HasKey("rate12Shown"), had32 = store.HasKey("rate32Shown");
        FinalScreen& screen = Win(c.number, 5);
        Frames(150);
        EXPECT_EQ(screen.lastRateStep, c.key != nullptr ? c.key : "");
        EXPECT_EQ(store.HasKey("rate12Shown"), had12 || (c.key != nullptr && std::string(c.key) == "rate12Shown"));
        EXPECT_EQ(store.HasKey("rate32Shown"), had32 || (c.key != nullptr && std::string(c.key) == "rate32Shown"));
        world->LoadScene("Scene1");
        Frames(2);
    }
}

TEST_F(FinalScreenFixture, RatingChosenMeansNeverAskedAgain) {
    FinalScreen& screen = Win(11, 5);
    Frames(150);
    EXPECT_EQ(screen.lastRateStep, "rate12Shown");
    screen.RateDialogAnswered(FinalScreen::RateAnswer::Rated);
    // Choosing to rate marks the later step as shown too, so the win at 40 finds nothing left to
    // ask.
    EXPECT_EQ(store.GetInt("rate32Shown"), 1);
    world->LoadScene("Scene1");
    Frames(2);
    FinalScreen& later = Win(40, 5);
    Frames(150);
    EXPECT_EQ(later.lastRateStep, "");
}

// The other ways out reload the level scene on the screen they name.
TEST_F(FinalScreenFixture, MenuSkinsAndEscapeLeadToTheirScreens) {
    struct Case {
        const char* way; // a button of the panel, or "escape"
        // A pointer to a member, applied to `Play()` only after the way out was taken, so it reads
        // the screen of the scene that is current then.
        engine::Ref<engine::Node> Gameplay::*shown;
    };
    const Case cases[] = {{"Menu", &Gameplay::levelScreen}, {"Skins", &Gameplay::skins}, {"escape", &Gameplay::levelScreen}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        Fail(3);
        if (std::string(c.way) == "escape") {
            world->GetInput().PushKeyDown(engine::KeyCode::Escape);
            Frames(1);
            world->GetInput().PushKeyUp(engine::KeyCode::Escape);
            for (int i = 0; i < 120 && Play().finalScreen->IsActiveSelf(); ++i) Frames(1);
            Frames(5);
        } else {
            TapAndReload(Play().finalScreen->FindChild(c.way));
        }
        ASSERT_NE(Gameplay::Instance(), nullptr);
        EXPECT_TRUE((Play().*c.shown)->IsActiveSelf());
        EXPECT_FALSE(Play().hud->IsActiveSelf());
        EXPECT_FALSE(Play().finalScreen->IsActiveSelf());
    }
}

TEST_F(FinalScreenFixture, ContinueAfterTheLastLevelOpensTheGamePassedScreen) {
    // 259 is the highest number, shown as level 260, so the number must not go up.
    FinalScreen& screen = Win(259, 5);
    Tap(OnScreen(screen.continueButton));
    for (int i = 0; i < 120 && Play().finalScreen->IsActiveSelf(); ++i) Frames(1);
    EXPECT_TRUE(Play().gamePassedScreen->IsActiveSelf());
    EXPECT_EQ(Play().GetLevelNumber(), 259) << "there is no level after the last";
}

TEST_F(FinalScreenFixture, EachNewStarBlinksAndTheButtonsClick) {
    FinalScreen& screen = Win(5, 15); // two new stars
    ASSERT_TRUE(screen.blink);
    ASSERT_TRUE(screen.click);
    EXPECT_EQ(screen.blink->clip, "blink");
    EXPECT_EQ(screen.click->clip, "click");
    EXPECT_EQ(screen.blink->PlayCount(), 0) << "a star blinks once it has settled";
    Frames(2 * 60);
    EXPECT_EQ(screen.blink->PlayCount(), 2);
    // Taken just before the tap, so the check measures this one click and not earlier ones.
    const int clicks = screen.click->PlayCount();
    Tap(OnScreen(Play().finalScreen->FindChild("Menu")));
    EXPECT_EQ(screen.click->PlayCount(), clicks + 1);
}
