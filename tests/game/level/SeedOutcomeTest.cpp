/*
 * Follows single pecks through the real level scene and checks everything they change. One table
 * covers the seed types, giving for each the change in the good seed counter, whether the attempt
 * ends, and a check of its own side effects. The remaining tests cover an armed bird, a seed that
 * grows back and an insect that has been eaten. Seeds are retyped after layout, so the counter is
 * corrected by hand where the table needs it.
 */
#include <functional>

#include "LevelFixture.h"
#include "engine/core/Time.h"
#include "game/frame/MusicManager.h"
#include "game/level/CameraBehavior.h"
#include "game/level/Insect.h"
#include "game/level/Parts.h"
#include "game/screens/SkinManager.h"

using namespace game;
using Type = Seed::SeedType;
using State = Seed::SeedState;

// What one peck at a seed of each type does, through the real scene.
TEST_F(LevelFixture, EachSeedTypeHasItsOutcome) {
    // The cob has only 16 seeds, so no real change of the counter can be mistaken for this marker.
    constexpr int byCheck = 100; // the check itself looks at the counter
    struct Case {
        Type type;
        int counterChange;
        bool ends; // the attempt is over
        std::function<void(LevelFixture&, Seed&)> check;
    };
    const Case cases[] = {
        {Type::Good, -1, false, [](LevelFixture&, Seed& s) { EXPECT_EQ(s.pshik->PlayCount(), 1); }},
        {Type::Bad, 0, true, [](LevelFixture&, Seed& s) { EXPECT_EQ(s.seedState, State::Default) << "a beak eats nothing"; }},
        {Type::Bomb, -4, false,
         [](LevelFixture& f, Seed&) {
             EXPECT_EQ(CameraBehavior::Instance()->animator->state, "Base Layer.CameraShake");
             // The blast takes two neighbours on each side of seed 8, which is the -4 in this row.
             // Seeds 5 and 11, three places away, mark where it stops.
             for (size_t i : {6u, 7u, 9u, 10u}) EXPECT_EQ(f.SeedAt(i).seedState, State::Eaten) << i;
             EXPECT_EQ(f.SeedAt(5).seedState, State::Default);
             EXPECT_EQ(f.SeedAt(11).seedState, State::Default);
         }},
        {Type::Laser, byCheck, false, [](LevelFixture& f, Seed& laser) {
             // Five targets, drawn from the whole cob (the laser itself may be one of them).
             int struck = 0, good = 0;
             for (const auto& s : f.Fruit().seeds) {
                 // The pecked laser is eaten in any case, so it is left out of the count of seeds
                 // struck.
                 if (s->seedState != State::Eaten || s.Get() == &laser) continue;
                 ++struck;
                 good += s->seedType == Type::Good ? 1 : 0;
             }
             EXPECT_GE(struck, 4);
             EXPECT_LE(struck, 5);
             // 15 is the 16 seeds laid out less the laser, which was taken off the counter before
             // the peck.
             EXPECT_EQ(f.Fruit().goodSeedCounter, 15 - good);
         }},
        {Type::Color, 0, false, [](LevelFixture& f, Seed&) {
             // The tolerance of one frame allows for the timer having already ticked in the frame
             // of the peck.
             EXPECT_NEAR(f.Fruit().colorSwitchTimer, 3, 1.0f / 60);
             EXPECT_TRUE(f.Play().colorSwitch->IsActiveSelf());
         }},
        {Type::UFO, 0, false, [](LevelFixture& f, Seed& s) {
             EXPECT_TRUE(f.Play().isUFOInTheSky);
             EXPECT_FALSE(s.UFO) << "the saucer left its seed";
             EXPECT_TRUE(f.Play().UFO);
         }},
        {Type::Freeze, 0, false, [](LevelFixture& f, Seed&) {
             EXPECT_FLOAT_EQ(engine::Time::GetTimeScale(), 0.5f);
             EXPECT_FLOAT_EQ(MusicManager::GetInstance()->GetPitch(), 0.8f);
             EXPECT_TRUE(f.Play().freeze->IsActiveSelf());
         }},
        {Type::Fire, 0, false, [](LevelFixture& f, Seed&) {
             EXPECT_EQ(f.Play().fireCounter, 6);
             EXPECT_FLOAT_EQ(MusicManager::GetInstance()->GetPitch(), 3);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SeedTypeName(c.type));
        Start(Cob(16));
        Seed& seed = SeedAt(8);
        seed.InitType(c.type);
        if (c.type != Type::Good) --Fruit().goodSeedCounter; // it was counted good at layout
        const int before = Fruit().goodSeedCounter;
        const float reach = seed.Owner().GetLossyScale().x * seed.GetRadius();
        TurnToBeak(seed); // the cob stays laid out round it
        // TurnToBeak only matches the angle round the centre, not the distance from it. This makes
        // sure that the seed really ended up under the beak, so a failure in the layout is not
        // taken for a wrong outcome.
        ASSERT_LT(engine::Vec3::Distance(seed.Owner().GetPosition(), Bird().BeakPoint()), 0.1f * reach);
        PressSpace();
        if (c.counterChange != byCheck) {
            EXPECT_EQ(Fruit().goodSeedCounter - before, c.counterChange);
        }
        EXPECT_EQ(Play().IsPaused(), c.ends);
        c.check(*this, seed);
        // A bad seed leaves the game paused and the power-ups are still running, so the next type
        // starts in a newly loaded scene.
        world->LoadScene("Scene1");
        Frames(2);
    }
}

TEST_F(LevelFixture, AnArmedBirdDestroysTheBadSeedAndStillFails) {
    Arrive();
    // Chosen once the start screen is up and before play is pressed, so the level is played with
    // the armed skin.
    SkinManager::GetInstance()->SetCurrentSkin(21); // army_seagull: a pistol
    Start(Cob(12));
    Seed& bad = SeedAt(4);
    bad.InitType(Type::Bad);
    Arrange({{&bad, 0}});
    PressSpace();
    // With a bare beak a bad seed stays in its default state. The weapon destroys it, yet the
    // attempt is lost all the same.
    EXPECT_EQ(bad.seedState, State::Eaten);
    EXPECT_EQ(Bird().badPshik->PlayCount(), 1);
    EXPECT_EQ(Bird().body->Current(1).AnimationName(), "run_glock_fail");
    ASSERT_TRUE(UntilResults());
    EXPECT_TRUE(Play().result.failed);
}

TEST_F(LevelFixture, RespawnSeedGrowsBackAfterTheBirdAndFruitPassEachOther) {
    LevelSettings s = Cob(12);
    // Bird and cob turn against each other, so their speeds add up: 60 - (-30) = 90 degrees a
    // second, the divisor used below.
    s.speed = 60;
    s.henSpeed = -30;
    s.turnsToRespawn = 1.8f; // 1.8 x 360 / 90 = 7.2 s
    Start(s);
    Seed& seed = SeedAt(3);
    seed.InitType(Type::Respawn);
    Arrange({{&seed, 0}});
    const int before = Fruit().goodSeedCounter;
    PressSpace();
    EXPECT_EQ(seed.seedState, State::Respawn);
    // While it regrows the seed counts as eaten. The counter gets it back only when it returns to
    // its default state.
    EXPECT_EQ(Fruit().goodSeedCounter, before - 1);
    // The regrowth plays over exactly that time.
    engine::SkeletonPlayer* regrowth = SkeletonOf(seed.eatenGood);
    ASSERT_NE(regrowth, nullptr);
    EXPECT_TRUE(regrowth->GetNode()->IsActiveInHierarchy());
    EXPECT_EQ(regrowth->Current(0).AnimationName(), "respawn");
    // The animation is stretched to fill the wait: its own length divided by 7.2 s gives the
    // playing speed.
    EXPECT_NEAR(regrowth->Current(0).TimeScale(), Seed::regrowthLength / 7.2f, 1e-4f);
    // Stops about a tenth of a second short of 7.2 s, and the 12 frames after the check carry it
    // past.
    Frames(int(7.1f * 60));
    EXPECT_EQ(seed.seedState, State::Respawn);
    Frames(12);
    EXPECT_EQ(seed.seedState, State::Default);
    EXPECT_EQ(Fruit().goodSeedCounter, before);
    EXPECT_FALSE(regrowth->GetNode()->IsActiveInHierarchy());
}

TEST_F(LevelFixture, EatenInsectCanNeverBeEatenAgain) {
    LevelSettings s = Cob(12);
    s.insectPresent = true;
    Start(s);
    // The insect is not there at once, so it gets up to a second of frames to appear.
    for (int i = 0; i < 60 && Fruit().GetInsect() == nullptr; ++i) Frames(1);
    Insect* visitor = Fruit().GetInsect();
    ASSERT_NE(visitor, nullptr);
    visitor->Owner().SetPosition(Bird().GetNode()->GetPosition());
    // A value below 1 means that the point lies within the insect.
    EXPECT_LT(visitor->HowIsPointIn(Bird().GetNode()->GetPosition()), 1);
    visitor->WasEaten();
    // Infinity can never pass a "below 1" test or win as the closest, so the eaten insect drops
    // out of pecking although its object still exists.
    EXPECT_EQ(visitor->HowIsPointIn(Bird().GetNode()->GetPosition()), std::numeric_limits<float>::infinity());
}
