/*
 * Follows attempts on a level from the first tap to the results, through pay, wins, fails,
 * revives, pauses and the tutorial. Most tests shortcut to the moment of interest by writing seed
 * states, counters or the timer directly, then let one real peck trigger the rule under test. Seed
 * states and the good seed counter are separate, so a test that marks seeds as eaten also has to
 * set the counter. Progress lives in the store and outlasts a scene load, which the star tests
 * rely on. Waits are counted in frames at 60 a second.
 */
#include "LevelFixture.h"
#include "game/level/Insect.h"
#include "game/level/Parts.h"
#include "game/services/AdsManager.h"

using namespace game;
using Type = Seed::SeedType;
using State = Seed::SeedState;

// Worms pay 1 or 5 coins and good insects 3; each lowers the worm counter.
TEST_F(LevelFixture, WormsAndGoodInsectsPay) {
    struct Case {
        const char* what;
        bool gold;
        bool insect;
        int coins;
    };
    const Case cases[] = {{"plain worm", false, false, 1}, {"gold worm", true, false, 5}, {"good insect", false, true, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelSettings s = Cob(12);
        // The insect is part of the level's settings, so it has to be asked for before Start.
        s.insectPresent = c.insect;
        Start(s);
        const int coins = Coins();
        const int worms = Fruit().wormCounter;
        if (c.insect) {
            // Stops at the first frame that has an insect and gives up after 60, leaving the
            // assert below to report it.
            for (int i = 0; i < 60 && Fruit().GetInsect() == nullptr; ++i) Frames(1);
            Insect* visitor = Fruit().GetInsect();
            ASSERT_NE(visitor, nullptr);
            Arrange({});
            // With the fruit halted and no seed arranged, the insect moved onto the bird is what
            // the peck meets.
            Fruit().speed = 0;
            visitor->Owner().SetPosition(Bird().GetNode()->GetPosition());
            PressSpace();
            EXPECT_TRUE(visitor->eaten);
        } else {
            Seed& seed = SeedAt(4);
            seed.InitType(Type::Bad);
            // Chosen before the worm comes out, since the kind of worm decides its size and so its
            // pay.
            Play().isWormGold = c.gold;
            seed.WormGetOut();
            EXPECT_EQ(seed.seedState, State::Worm);
            Arrange({{&seed, 0}});
            PressSpace(); // within the worm's first third of a second: it is eaten
            // Eating the worm does not eat the seed: it returns to Default and is still a bad seed
            // on the fruit.
            EXPECT_EQ(seed.seedState, State::Default);
            EXPECT_EQ(seed.wormSize, c.gold ? 5 : 1);
            EXPECT_FALSE(seed.worm->IsActiveSelf());
        }
        // Compared as a difference, so coins from earlier cases do not matter. The worm counter
        // below drops by one whatever the pay, even for a gold worm worth 5.
        EXPECT_EQ(Coins() - coins, c.coins);
        EXPECT_EQ(Fruit().wormCounter, worms - 1);
        EXPECT_FALSE(Play().IsPaused()) << "a worm or a good insect never ends the attempt";
        world->LoadScene("Scene1");
        Frames(2);
    }
}

TEST_F(LevelFixture, BadInsectMakesTheBirdFallAndEndsTheAttempt) {
    LevelSettings s = Cob(12);
    s.insectPresent = true;
    // This entry turns the visitor bad; the IsGood check below makes sure it took effect before
    // the peck relies on it.
    s.fruit = {{"insect", "bad"}};
    Start(s);
    for (int i = 0; i < 60 && Fruit().GetInsect() == nullptr; ++i) Frames(1);
    Insect* visitor = Fruit().GetInsect();
    ASSERT_NE(visitor, nullptr);
    EXPECT_FALSE(visitor->IsGood());
    Fruit().speed = 0;
    Arrange({{&SeedAt(2), 0}}); // a good seed at the beak too: the insect comes first
    visitor->Owner().SetPosition(Bird().GetNode()->GetPosition());
    PressSpace();
    EXPECT_EQ(SeedAt(2).seedState, State::Default);
    EXPECT_EQ(Bird().body->Current(1).AnimationName(), "jump_fly");
    EXPECT_TRUE(UntilResults());
    EXPECT_TRUE(Play().result.failed);
}

// A worm shows for 0.333 + 4 + 0.333 s, plain or gold, and then goes back into its seed.
TEST_F(LevelFixture, UneatenWormShowsAndGoesBack) {
    for (const bool gold : {false, true}) {
        const std::string prefix = gold ? "gold_" : "";
        Start(Cob(12));
        Seed& seed = SeedAt(4);
        seed.InitType(Type::Bad);
        Play().isWormGold = gold;
        seed.WormGetOut();
        engine::SkeletonPlayer* worm = SkeletonOf(seed.worm);
        ASSERT_NE(worm, nullptr);
        EXPECT_EQ(worm->Current(0).AnimationName(), "hole");
        // The checks fall inside each phase: frame 25 is 0.42 s, after the hole ends at 0.333;
        // frame 85 is 1.42 s, in the idle; frame 265 is 4.42 s, past 4.333, so the worm is hiding;
        // frame 285 is 4.75 s, past the end at 4.667.
        Frames(25);
        EXPECT_EQ(worm->Current(0).AnimationName(), prefix + "appear");
        Frames(60);
        EXPECT_EQ(worm->Current(0).AnimationName(), prefix + "idle");
        Frames(180); // 4.42 s in
        EXPECT_EQ(worm->Current(0).AnimationName(), prefix + "hide");
        EXPECT_EQ(seed.seedState, State::Worm);
        Frames(20);
        EXPECT_EQ(seed.seedState, State::Default);
        EXPECT_FALSE(seed.worm->IsActiveSelf());
        world->LoadScene("Scene1");
        Frames(2);
    }
}

namespace {
// Wins the running level with the given play time and returns the stars it earned.
int WinAt(LevelFixture& f, float seconds) {
    f.Start(LevelFixture::Cob(4));
    // Marks seeds 0 to 2 as eaten without pecking them. That leaves the counter alone, so it is
    // set to 1 below and the peck on seed 3 becomes the winning one.
    for (size_t i = 0; i + 1 < 4; ++i) f.SeedAt(i).seedState = State::Eaten;
    f.Fruit().goodSeedCounter = 1;
    f.Arrange({{&f.SeedAt(3), 0}});
    // Written after the set-up, just before the winning peck, so that time spent getting there
    // does not count.
    f.Play().timer = seconds;
    f.PressSpace();
    // A fatal ASSERT needs a function that returns void, so a failure here is only recorded and
    // the stars are still returned.
    EXPECT_TRUE(f.UntilResults());
    EXPECT_FALSE(f.Play().result.failed);
    EXPECT_FLOAT_EQ(f.Play().result.time, seconds) << "the clock stops at the win";
    return f.Play().result.starsWon;
}
} // namespace

TEST_F(LevelFixture, StarsByTheTimeOfTheWinAndNeverLowered) {
    // The limits belong to the better result: exactly 10 s still earns three stars and exactly 20
    // s still earns two. However late, a win keeps one.
    const std::pair<float, int> cases[] = {{10.0f, 3}, {10.5f, 2}, {20.0f, 2}, {20.5f, 1}, {300.0f, 1}};
    for (const auto& [seconds, stars] : cases) {
        // Cleared before the scene loads, so each case starts without stars from the one before;
        // otherwise the best result would hide a lower one.
        store.DeleteAll();
        world->LoadScene("Scene1");
        Frames(2);
        EXPECT_EQ(WinAt(*this, seconds), stars) << seconds;
        EXPECT_EQ(Play().GetStarsOnLevel(5), stars) << seconds;
        // The string holds one digit per level, counted from 0, so level 5 is its sixth character.
        // Winning it unlocks level 6.
        EXPECT_EQ(store.GetString("stars").substr(5, 1), std::to_string(stars));
        EXPECT_EQ(store.GetInt("lastLevelUnlocked"), 6);
    }
    // Six digits reach just as far as level 5, which therefore already has three stars. The slow
    // win reports 1 for the attempt, but the stored 3 must stay.
    store.SetString("stars", "333333");
    world->LoadScene("Scene1");
    Frames(2);
    EXPECT_EQ(WinAt(*this, 25), 1);
    EXPECT_EQ(Play().GetStarsOnLevel(5), 3);
    EXPECT_EQ(store.GetString("stars").substr(0, 6), "333333");
}

TEST_F(LevelFixture, StarsCountdownDrainsAndMarksEachLoss) {
    Start(Cob(12));
    Frames(5 * 60);
    EXPECT_NEAR(HudOf().star3->fillAmount, 0.5f, 0.02f);
    EXPECT_EQ(Play().StarsInReach(), 3);
    // Two extra frames carry the clock to 602 / 60 = 10.03 s, just past the third star's limit.
    // The same margin puts the last check at 20.03 s, past the second's.
    Frames(5 * 60 + 2);
    EXPECT_EQ(HudOf().currentlyStars, 2);
    EXPECT_EQ(HudOf().starsAnimator->state, "Base Layer.NoThirdStar");
    Frames(10 * 60);
    EXPECT_EQ(HudOf().currentlyStars, 1);
    EXPECT_EQ(HudOf().starsAnimator->state, "Base Layer.NoSecondStar");
}

namespace {
// Fails the running attempt on a bad seed with `left` good seeds of ten still to eat.
void FailWith(LevelFixture& f, int left) {
    Seed& bad = f.SeedAt(11);
    bad.InitType(Type::Bad);
    // With 3 left, seeds 0 to 6 are marked and 7 to 9 remain. The bad seed is number 11, outside
    // these ten, so the two never overlap.
    for (int i = 0; i < 10 - left; ++i) f.SeedAt(size_t(i)).seedState = State::Eaten;
    f.Fruit().goodSeedCounter = left;
    f.Arrange({{&bad, 0}});
    f.PressSpace();
}
} // namespace

// A revive is offered when at most a quarter of the good seeds are left, a video is ready, and
// none was offered before in this attempt.
TEST_F(LevelFixture, ReviveIsOfferedOnceWithAQuarterLeft) {
    struct Case {
        int left;
        bool ready;
        bool offered;
    };
    // For ten seeds the border lies between 3 and 4, although an exact quarter is 2.5. The last
    // case has few enough seeds left and is refused only for want of a video.
    const Case cases[] = {{3, true, true}, {4, true, false}, {1, false, false}};
    for (const Case& c : cases) {
        Arrive();
        AdsManager::GetInstance()->isVideoReady = c.ready;
        Start(Cob(12));
        // Set after Start to replace the level's own count, so that the seeds left are measured
        // against ten.
        Fruit().goodSeedsOnStart = 10;
        FailWith(*this, c.left);
        Frames(20);
        EXPECT_EQ(HudOf().revive->IsActiveSelf(), c.offered) << c.left << " left";
        if (!c.offered) {
            EXPECT_TRUE(UntilResults()) << c.left << " left";
            EXPECT_TRUE(Play().result.failed);
        }
        world->LoadScene("Scene1");
        Frames(2);
    }
}

TEST_F(LevelFixture, RevivedAttemptPlaysOnAndASecondFailEndsIt) {
    Arrive();
    AdsManager::GetInstance()->isVideoReady = true;
    Start(Cob(12));
    Fruit().goodSeedsOnStart = 10;
    FailWith(*this, 2);
    Frames(20);
    ASSERT_TRUE(HudOf().revive->IsActiveSelf());
    // The panel's button closes it and asks for the video, which answers that it was watched.
    HudOf().revive->SetActive(false);
    HudOf().ReviveCallback(true);
    EXPECT_FALSE(Play().IsPaused());
    EXPECT_EQ(Bird().body->Current(1).AnimationName(), "run");
    // FailWith marked seeds 0 to 7, so 8 and 9 are the two still uneaten. One proves that play
    // goes on; the other is turned bad for the second fail. So few are left by then that the
    // quarter rule alone would allow another offer.
    Seed& good = SeedAt(8);
    Arrange({{&good, 0}});
    PressSpace();
    EXPECT_EQ(good.seedState, State::Eaten) << "play goes on";
    Seed& bad = SeedAt(9);
    bad.InitType(Type::Bad);
    Arrange({{&bad, 0}});
    PressSpace();
    Frames(20);
    EXPECT_FALSE(HudOf().revive->IsActiveSelf()) << "only one revive an attempt";
    EXPECT_TRUE(UntilResults());
    EXPECT_TRUE(Play().result.failed);
}

TEST_F(LevelFixture, AVideoThatFailsLeadsToTheFailScreen) {
    Arrive();
    AdsManager::GetInstance()->isVideoReady = true; // ready, but no provider will show it
    Start(Cob(12));
    Fruit().goodSeedsOnStart = 10;
    FailWith(*this, 1);
    Frames(20);
    engine::Node* watch = HudOf().revive->FindDescendant("Watch");
    ASSERT_NE(watch, nullptr);
    const auto* rect = watch->GetComponent<engine::UiRect>();
    const auto c = rect->GetCanvasCorners();
    // Taps the middle of the real button: the midpoint of two opposite corners, converted from
    // canvas to screen coordinates.
    Tap(engine::Canvas::Of(*watch)->CanvasToScreen((c[0] + c[2]) * 0.5f));
    EXPECT_FALSE(HudOf().revive->IsActiveSelf());
    EXPECT_TRUE(UntilResults(1));
    EXPECT_TRUE(Play().result.failed);
}

TEST_F(LevelFixture, UnansweredReviveClosesAfterFiveSeconds) {
    Arrive();
    AdsManager::GetInstance()->isVideoReady = true;
    Start(Cob(12));
    Fruit().goodSeedsOnStart = 10;
    FailWith(*this, 1);
    Frames(20);
    ASSERT_TRUE(HudOf().revive->IsActiveSelf());
    // 20 + 240 frames are 4.33 s after the fail, so the panel must still be open and no result
    // shown. The next 60 make 5.33 s; as the panel opened within the first 20 frames, its five
    // seconds are then over.
    Frames(4 * 60);
    EXPECT_TRUE(HudOf().revive->IsActiveSelf());
    EXPECT_FALSE(Play().result.shown);
    Frames(60);
    EXPECT_FALSE(HudOf().revive->IsActiveSelf());
    EXPECT_TRUE(UntilResults());
    EXPECT_TRUE(Play().result.failed);
}

TEST_F(LevelFixture, EscapePausesAndResumesBehindFades) {
    Start(Cob(12));
    world->GetInput().PushKeyDown(engine::KeyCode::Escape);
    Frames(1);
    // The key is released so that the second Escape counts as a new press.
    world->GetInput().PushKeyUp(engine::KeyCode::Escape);
    EXPECT_TRUE(Play().fade->IsActiveSelf());
    EXPECT_FALSE(Play().IsPaused()) << "nothing changes before the screen is black";
    Frames(40);
    EXPECT_TRUE(Play().IsPaused());
    EXPECT_TRUE(HudOf().pauseMenu->IsActiveSelf());
    EXPECT_FALSE(Play().moneyBar->IsActiveSelf());
    // Taken while paused and compared exactly after the resume, so any turn of the fruit during
    // the pause or behind the fade would show.
    const float rotation = Fruit().GetSeedHolder()->localRotation;
    world->GetInput().PushKeyDown(engine::KeyCode::Escape);
    Frames(1);
    world->GetInput().PushKeyUp(engine::KeyCode::Escape);
    Frames(40);
    EXPECT_FALSE(Play().IsPaused());
    EXPECT_FALSE(HudOf().pauseMenu->IsActiveSelf());
    EXPECT_TRUE(Play().moneyBar->IsActiveSelf());
    EXPECT_EQ(Fruit().GetSeedHolder()->localRotation, rotation);
}

TEST_F(LevelFixture, TutorialCardClosesOnTheFirstTapThenTheBirdComes) {
    LevelSettings s = Cob(12);
    s.tutorialType = TutorialType::TT_GoodAndBad;
    Arrive();
    // The settings must be in place, and the level number must point at them, before Play() starts
    // the attempt.
    Play().levels[0] = s;
    Play().currentLevelNumber = 0;
    Play().Play();
    // A full second passes and the bird has still not landed, because it waits for the card to be
    // tapped away.
    Frames(60);
    EXPECT_TRUE(HudOf().tapToContinue->IsActiveSelf());
    EXPECT_FALSE(Play().HasLanded());
    EXPECT_EQ(Fruit().wormCounter, 0) << "no worms on a tutorial level";
    Tap({540, 960});
    EXPECT_FALSE(HudOf().tapToContinue->IsActiveSelf());
    // The prompt goes with the tap itself, but the card needs time to leave and the bird to land,
    // so these are checked later.
    Frames(70);
    EXPECT_FALSE(HudOf().tutorial->IsActiveSelf());
    EXPECT_TRUE(Play().HasLanded());
    EXPECT_TRUE(HudOf().tap->IsActiveSelf()) << "level 0 shows the tap hint until the first good seed";
}
