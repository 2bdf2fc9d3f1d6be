/*
 * Checks what the bird shows while it pecks, settles and walks. Each test starts a cob level; the
 * peck tests then place chosen seeds with Arrange and send the peck with PressSpace, while the
 * others only step frames. Results are read from the bird's animation tracks, its node or the
 * scene's roots. The frame counts assume 60 frames a second.
 */
#include "LevelFixture.h"
#include "game/screens/SkinManager.h"

using namespace game;
using State = Seed::SeedState;

namespace {
std::string On(Hen& hen, int track) { return std::string(hen.body->Current(track).AnimationName()); }

// The footprints on show.
int Footprints(engine::World& world) {
    int n = 0;
    // Only active roots count, so a print that is still in the scene but switched off is not on
    // show.
    for (const auto& root : world.GetActiveScene()->GetRoots()) n += root->name == "Footprint" && root->IsActiveSelf() ? 1 : 0;
    return n;
}
} // namespace

// What the bird plays for a peck, by the weapon of its skin.
TEST_F(LevelFixture, BirdAnimationsFollowTheWeapon) {
    struct Case {
        int skin;
        const char* run;
        // Track 1 carries the looping run. A shot on track 1 takes the run's place until it ends;
        // one on track 0 plays beside it.
        int shotTrack;
        const char* shot;
    };
    const Case cases[] = {{0, "run", 1, "jump"},
                          {18, "run_ak47", 0, "run_ak47_attack"},
                          {21, "run_glock", 0, "run_glock_attack"},
                          {20, "run_shotgun", 0, "run_shotgun_attack"},
                          {19, "run_knife", 1, "run_knife_attack"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.run);
        Arrive();
        SkinManager::GetInstance()->SetCurrentSkin(c.skin);
        Start(Cob(12));
        EXPECT_EQ(On(Bird(), 1), c.run);
        EXPECT_TRUE(Bird().body->Current(1).Loop());
        Arrange({{&SeedAt(3), 0}});
        PressSpace();
        ASSERT_EQ(SeedAt(3).seedState, State::Eaten);
        EXPECT_EQ(On(Bird(), c.shotTrack), c.shot);
        EXPECT_FALSE(Bird().body->Current(c.shotTrack).Loop());
        if (c.shotTrack == 0) {
            EXPECT_EQ(On(Bird(), 1), c.run) << "a shot leaves the run going";
        }
        Frames(30); // the one-shot is over
        EXPECT_EQ(On(Bird(), 1), c.run) << "back to the run";
        EXPECT_TRUE(Bird().body->Current(1).Loop());
        world->LoadScene("Scene1");
        Frames(2);
    }
}

TEST_F(LevelFixture, BeakBirdCatchesWormsAndFalls) {
    Start(Cob(12));
    Seed& seed = SeedAt(4);
    seed.InitType(Seed::SeedType::Bad);
    seed.WormGetOut();
    Arrange({{&seed, 0}});
    PressSpace();
    EXPECT_EQ(On(Bird(), 1), "jump_empty");
    Frames(30);
    // Set by hand so that the second peck meets the same bad seed without its worm, which turns
    // jump_empty into jump_fail.
    seed.seedState = State::Default;
    Arrange({{&seed, 0}});
    PressSpace();
    EXPECT_EQ(On(Bird(), 1), "jump_fail");
}

// The bird re-centres on its anchor at 5 units a second and straightens at 180 degrees a second.
TEST_F(LevelFixture, BirdSettlesOnItsAnchor) {
    Start(Cob(12));
    engine::Node& bird = *Bird().GetNode();
    bird.localRotation = 90;
    bird.localPosition = {0.5f, 0, 0};
    // 6 frames are 0.1 s, and 0.1 x 5 just covers the offset of 0.5.
    Frames(6);
    EXPECT_NEAR(bird.localPosition.x, 0, 1e-5f);
    Frames(9); // a quarter of a second in all
    EXPECT_NEAR(bird.localRotation, 45, 1.0f);
    // 30 frames in all allow 180 x 0.5 = 90 degrees, so the turn must stop at exactly 0.
    Frames(15);
    EXPECT_EQ(bird.localRotation, 0);
    Play().isPaused = true;
    bird.localRotation = 30;
    Frames(10);
    EXPECT_EQ(bird.localRotation, 30) << "a halted bird stays as it is";
}

TEST_F(LevelFixture, StepsLeaveFootprintsOnlyInPlay) {
    LevelSettings s = Cob(12);
    s.henSpeed = -40;
    Start(s);
    Frames(30);
    EXPECT_GT(Footprints(*world), 0);
    Play().Pause();
    Frames(100); // the old prints fade, no new ones come
    EXPECT_EQ(Footprints(*world), 0);
}
