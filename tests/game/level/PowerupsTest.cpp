/*
 * Plays the saucer, freeze and fire power-ups from the peck that starts them until they end. Each
 * test changes a laid-out seed's type, brings it to the beak and pecks it with Space. It then runs
 * a counted number of frames, 60 to the second, and reads the state held by Gameplay along with
 * the time scale, music pitch and HUD. Changing a type leaves the good seed counter alone, so
 * tests that depend on the total correct it themselves.
 */
#include "LevelFixture.h"
#include "engine/core/Time.h"
#include "game/frame/MusicManager.h"

using namespace game;
using Type = Seed::SeedType;
using State = Seed::SeedState;

namespace {
int EatenCount(Level& fruit) {
    int n = 0;
    for (const auto& s : fruit.seeds) n += s->seedState == State::Eaten ? 1 : 0;
    return n;
}

LevelSettings Circling(int seeds) {
    LevelSettings s = LevelFixture::Cob(seeds);
    s.henSpeed = -90; // the bird runs round a still cob
    return s;
}
} // namespace

// The saucer keeps the bird's recent path and retraces it a second behind.
TEST_F(LevelFixture, SaucerRemembersThePathAndFollowsASecondBehind) {
    Start(Circling(16));
    Seed& ufo = SeedAt(8);
    ufo.InitType(Type::UFO);
    for (const auto& s : Fruit().seeds) {
        if (s.Get() != &ufo) s->InitType(Type::Bad); // nothing to shoot: it only follows
    }
    // Turning the whole cob keeps the seeds in their ring round it, whereas Arrange would send the
    // unlisted ones far away.
    TurnToBeak(ufo);
    PressSpace();
    ASSERT_TRUE(Play().isUFOInTheSky);
    ASSERT_EQ(Play().memories.size(), 300u);
    // The z of a record is its time, so equal ends mean the same moment as well as the same place.
    EXPECT_EQ(Play().memories.front(), Play().memories.back()) << "filled with the moment of launch";
    std::vector<engine::Vec3> path;
    // 150 frames are 2.5 s, enough for the saucer to be well into the one-second delay.
    for (int i = 0; i < 150; ++i) {
        Frames(1);
        path.push_back(Bird().GetNode()->GetPosition());
    }
    // The length stays at 300 while records keep arriving at the front, so the oldest must drop
    // off the back.
    ASSERT_EQ(Play().memories.size(), 300u);
    // The newest record is this frame's, in the cob's frame (the bird moves on within the frame).
    const engine::Vec3 newest = Play().memories[0];
    const engine::Vec3 bird = Bird().GetNode()->GetPosition() - Fruit().GetNode()->GetPosition();
    EXPECT_LT(engine::Vec2::Distance(newest.XY(), bird.XY()), 0.05f);
    EXPECT_FLOAT_EQ(newest.z, float(engine::Time::TimeSinceStart()));
    EXPECT_LT(Play().memories[1].z, newest.z);
    // 2.5 s after launch the saucer is where the bird was a second earlier.
    const engine::Vec3 saucer = Play().UFO->GetPosition();
    // The last entry is index 149, and 60 frames earlier is 89, which is one second back. At 90
    // degrees a second the bird has since moved a quarter turn, hence the large distance checked
    // below.
    const engine::Vec3 then = path[path.size() - 1 - 60];
    EXPECT_LT(engine::Vec2::Distance(saucer.XY(), then.XY()), 0.05f);
    EXPECT_GT(engine::Vec2::Distance(saucer.XY(), path.back().XY()), 1.0f);
    EXPECT_EQ(Play().ufoShots, 0);
    EXPECT_TRUE(Play().isUFOInTheSky) << "with nothing to shoot it keeps following";
}

TEST_F(LevelFixture, SaucerShootsFiveGoodSeedsAndLeaves) {
    Start(Circling(20));
    Seed& ufo = SeedAt(10);
    ufo.InitType(Type::UFO);
    // The seed was counted as good when the cob was laid out. Without this the counter would stay
    // one too high and the level could not be cleared.
    --Fruit().goodSeedCounter;
    TurnToBeak(ufo);
    PressSpace();
    const int left = Fruit().goodSeedCounter;
    Frames(12 * 60);
    EXPECT_EQ(Play().ufoShots, 5);
    EXPECT_FALSE(Play().isUFOInTheSky);
    EXPECT_EQ(Fruit().goodSeedCounter, left - 5);
    EXPECT_EQ(EatenCount(Fruit()), 6) << "five shot and the saucer's own seed";
}

TEST_F(LevelFixture, SaucersFifthShotOnTheLastGoodSeedWins) {
    Start(Circling(8));
    Seed& ufo = SeedAt(4);
    ufo.InitType(Type::UFO);
    SeedAt(3).InitType(Type::Bad);
    SeedAt(5).InitType(Type::Bad);
    Fruit().goodSeedCounter -= 3; // five good seeds left
    TurnToBeak(ufo);
    PressSpace();
    // The same shot is both the saucer's last and the one that empties the counter, so the win has
    // to come through while the saucer is leaving.
    ASSERT_TRUE(UntilResults(15));
    EXPECT_FALSE(Play().result.failed);
    EXPECT_EQ(Play().ufoShots, 5);
    EXPECT_FALSE(Play().isUFOInTheSky);
}

// Freeze: half speed for five seconds of real time, the music lower, the ice bar running out.
TEST_F(LevelFixture, FreezeLastsFiveRealSecondsAtHalfSpeed) {
    Start(Cob(12));
    Seed& freeze = SeedAt(6);
    freeze.InitType(Type::Freeze);
    Arrange({{&freeze, 0}});
    // Taken before the press, so the difference at the end includes the one frame that still ran
    // at full speed.
    const double gameTime = engine::Time::TimeSinceStart();
    PressSpace();
    EXPECT_FLOAT_EQ(engine::Time::GetTimeScale(), 0.5f);
    EXPECT_FLOAT_EQ(MusicManager::GetInstance()->GetPitch(), 0.8f);
    Frames(1);
    EXPECT_NEAR(HudOf().ice->fillAmount, 1, 0.01f);
    // With the frame before it this makes 149 of about 300 frames, so half of the bar is left.
    Frames(148);
    EXPECT_NEAR(HudOf().ice->fillAmount, 0.5f, 0.01f);
    // Now 298 frames, or 4.97 s, have passed. The three that follow make 301 and cross the
    // five-second mark.
    Frames(149);
    EXPECT_FLOAT_EQ(engine::Time::GetTimeScale(), 0.5f) << "4.97 s of real time";
    Frames(3);
    EXPECT_FLOAT_EQ(engine::Time::GetTimeScale(), 1);
    EXPECT_FLOAT_EQ(MusicManager::GetInstance()->GetPitch(), 1);
    EXPECT_FALSE(Play().freeze->IsActiveSelf());
    EXPECT_NEAR(engine::Time::TimeSinceStart() - gameTime, 2.5 + 1.0 / 60, 0.05) << "game time ran at half speed";
}

// Fire: six pecks by itself, at whatever good seed passes; the player's taps do nothing.
TEST_F(LevelFixture, FirePecksSixTimesByItself) {
    Start(Circling(20));
    Seed& fire = SeedAt(10);
    fire.InitType(Type::Fire);
    --Fruit().goodSeedCounter;
    TurnToBeak(fire);
    PressSpace();
    ASSERT_EQ(Play().fireCounter, 6);
    EXPECT_FLOAT_EQ(Bird().body->timeScale, 3);
    const int left = Fruit().goodSeedCounter;
    // Six seconds at 90 degrees a second carry the bird one and a half times round the cob, so
    // good seeds keep coming within reach.
    Frames(6 * 60);
    EXPECT_EQ(Play().fireCounter, 0);
    EXPECT_EQ(Fruit().goodSeedCounter, left - 6);
    EXPECT_FLOAT_EQ(Bird().body->timeScale, 1);
    EXPECT_FLOAT_EQ(MusicManager::GetInstance()->GetPitch(), 1);
}

TEST_F(LevelFixture, FireWaitsWhileTheClosestSeedIsBad) {
    Start(Cob(12));
    Seed& fire = SeedAt(2);
    fire.InitType(Type::Fire);
    Arrange({{&fire, 0}});
    PressSpace();
    Seed& bad = SeedAt(5);
    Seed& good = SeedAt(6);
    bad.InitType(Type::Bad);
    // Both seeds are within reach and the bad one is nearer. Fire must not pass over it to the
    // good one behind, nor spend a peck while it waits.
    Arrange({{&bad, 0.2f}, {&good, 0.5f}});
    Frames(5);
    EXPECT_EQ(good.seedState, State::Default);
    EXPECT_EQ(bad.seedState, State::Default);
    EXPECT_EQ(Play().fireCounter, 6);
    // The bad seed is still within reach but no longer the closest, and that alone releases the
    // next peck.
    Arrange({{&bad, 0.9f}, {&good, 0.5f}});
    Frames(1);
    EXPECT_EQ(good.seedState, State::Eaten);
    EXPECT_EQ(Play().fireCounter, 5);
}
