/*
 * Checks which seed a peck takes and which input may cause one. Tests place seeds at measured
 * distances from the beak, send Space or a tap, and read seed states and the good seed counter.
 * Distances are in units of the seed's own reach, so they hold at whatever scale the cob has.
 */
#include "LevelFixture.h"

using namespace game;
using State = Seed::SeedState;

// The strictly closest seed within the fruit's reach is pecked; out of reach, nothing is.
TEST_F(LevelFixture, PeckHitsTheStrictlyClosestSeedInReach) {
    struct Case {
        float first, second;
        int pecked; // index into the pair, -1 for a miss
    };
    // The limit lies a little past 1: 1.05 is still pecked and 1.2 is not. In the last case both
    // are equally far, and the seed earlier in the list wins because a later one must be strictly
    // closer.
    const Case cases[] = {{0.9f, 0.6f, 1}, {0.6f, 0.9f, 0}, {1.2f, 1.3f, -1}, {1.05f, 1.5f, 0}, {0.5f, 0.5f, 0}};
    for (const Case& c : cases) {
        Start(Cob(12));
        Seed* a = &SeedAt(2);
        Seed* b = &SeedAt(7);
        Arrange({{a, c.first}, {b, c.second}});
        const int left = Fruit().goodSeedCounter;
        engine::Node* holder = Fruit().GetSeedHolder();
        PressSpace();
        EXPECT_EQ(a->seedState == State::Eaten, c.pecked == 0) << c.first << " / " << c.second;
        EXPECT_EQ(b->seedState == State::Eaten, c.pecked == 1) << c.first << " / " << c.second;
        EXPECT_EQ(Fruit().goodSeedCounter, left - (c.pecked >= 0 ? 1 : 0));
        if (c.pecked < 0) {
            EXPECT_GT(holder->localPosition.XY().Length(), 0.0f) << "a miss shakes the cob";
            Frames(10);
            EXPECT_EQ(holder->localPosition, engine::Vec3{}) << "and it comes back to rest";
        }
        // Reloading gives the next pair a fresh scene with no eaten seeds.
        world->LoadScene("Scene1");
        Frames(2);
    }
}

TEST_F(LevelFixture, TapsNearThePauseButtonNeverPeckAndSpaceAlwaysDoes) {
    Start(Cob(12));
    Seed* seed = &SeedAt(3);
    // At distance 0 a peck cannot miss, so an uneaten seed means that the tap was ignored.
    Arrange({{seed, 0}});
    const engine::Vec2 button = PauseButtonOnScreen();
    Tap(button + engine::Vec2{150, 0});
    EXPECT_EQ(seed->seedState, State::Default) << "150 pixels from the pause button";
    EXPECT_FALSE(HudOf().pauseMenu->IsActiveSelf());
    Tap(button + engine::Vec2{0, 210});
    EXPECT_EQ(seed->seedState, State::Eaten) << "210 pixels away";

    Seed* next = &SeedAt(4);
    Arrange({{next, 0}});
    PressSpace();
    EXPECT_EQ(next->seedState, State::Eaten);

    // During fire the bird pecks by itself; Space does nothing then.
    Seed* spared = &SeedAt(5);
    Arrange({{spared, 0}});
    // Setting the counter by hand puts the bird on fire without eating a fire seed first.
    Play().fireCounter = 2;
    Seed* bad = &SeedAt(6);
    bad->InitType(Seed::SeedType::Bad);
    Arrange({{spared, 0.3f}, {bad, 0}}); // the closest seed is bad: fire holds back
    PressSpace();
    EXPECT_EQ(spared->seedState, State::Default);
    EXPECT_FALSE(Play().IsPaused()) << "the bad seed was not pecked either";
}
