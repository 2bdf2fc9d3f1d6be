/*
 * Checks how a hulled almond moves from Hull to Default to Eaten, and how pecks, bombs, colour
 * switches and worms behave in each state. Every scenario builds its settings with one helper,
 * then sets up chosen seeds by hand and reads back both the seed state and the animation that
 * plays. Because seeds are retyped after the fruit is laid out, the tests must correct
 * goodSeedCounter themselves wherever they compare it. The last test builds fruits directly,
 * without starting a level, and checks only their geometry.
 */
#include "../level/LevelFixture.h"
#include "game/fruits/Almond.h"
#include "game/fruits/AlmondSeed.h"
#include "game/level/Parts.h"

using namespace game;
using Type = Seed::SeedType;
using State = Seed::SeedState;

namespace {
LevelSettings Almonds(int seeds, int bad = 0) {
    LevelSettings s = LevelFixture::Cob(seeds, bad);
    s.fruitType = FruitType::Almond;
    return s;
}

// Reads the name from track 0 and copies it into a string, with an empty one when the body has no
// skeleton player. The cast to a reference throws std::bad_cast for any other seed class, so call
// it only on almonds.
std::string Playing(Seed& seed) {
    engine::SkeletonPlayer* player = SkeletonOf(dynamic_cast<AlmondSeed&>(seed).body);
    return player != nullptr ? std::string(player->Current(0).AnimationName()) : "";
}
} // namespace

TEST_F(LevelFixture, EveryAlmondStartsInItsHull) {
    Start(Almonds(10, 2));
    for (const auto& seed : Fruit().seeds) {
        EXPECT_EQ(seed->seedState, State::Hull);
        EXPECT_EQ(Playing(*seed), "closed");
    }
}

// The first peck only cracks the hull, whatever is inside; the second acts on the seed.
TEST_F(LevelFixture, TwoPecksForAHulledAlmond) {
    const struct {
        Type type;
        bool secondFails;
    } cases[] = {{Type::Good, false}, {Type::Bad, true}};
    for (const auto& c : cases) {
        Start(Almonds(10));
        Seed& seed = SeedAt(4);
        seed.InitType(c.type);
        // No bad seeds were asked for, so this one was counted as good when the fruit was laid out
        // and has to be taken off by hand.
        if (c.type == Type::Bad) Fruit().goodSeedCounter -= 1;
        const int left = Fruit().goodSeedCounter;
        TurnToBeak(seed);
        PressSpace();
        EXPECT_EQ(seed.seedState, State::Default) << SeedTypeName(c.type);
        EXPECT_EQ(Playing(seed), "explode");
        EXPECT_EQ(Fruit().goodSeedCounter, left);
        EXPECT_FALSE(Play().IsPaused()) << "a hull is safe to peck";
        PressSpace();
        EXPECT_EQ(Play().IsPaused(), c.secondFails) << SeedTypeName(c.type);
        EXPECT_EQ(Fruit().goodSeedCounter, c.secondFails ? left : left - 1);
        world->LoadScene("Scene1");
        Frames(2);
    }
}

// A hulled bomb must be cracked first; it then empties its four neighbours in place, hulls and all,
// and the hulled good ones count.
TEST_F(LevelFixture, AlmondBombEmptiesHulledNeighbours) {
    Start(Almonds(12));
    Seed& bomb = SeedAt(6);
    bomb.InitType(Type::Bomb);
    SeedAt(5).InitType(Type::Bad);
    // Twelve seeds less the bomb at 6 and the bad one at 5 leave 10 good ones.
    Fruit().goodSeedCounter = 10;
    SeedAt(8).seedState = State::Default; // already cracked
    TurnToBeak(bomb);
    PressSpace();
    EXPECT_EQ(bomb.seedState, State::Default) << "the first peck only cracks the bomb's hull";
    EXPECT_EQ(SeedAt(7).seedState, State::Hull);
    // Taken before the blast, so that the check two frames later shows whether the body has moved.
    const engine::Vec3 at = dynamic_cast<AlmondSeed&>(SeedAt(7)).body->GetPosition();
    PressSpace();
    EXPECT_EQ(bomb.seedState, State::Eaten);
    for (size_t i : {4, 5, 7, 8}) {
        EXPECT_EQ(SeedAt(i).seedState, State::Eaten) << i;
        EXPECT_EQ(Playing(SeedAt(i)), "empty") << i;
    }
    EXPECT_EQ(Fruit().goodSeedCounter, 10 - 3) << "4, 7 and 8 count; 5 is bad";
    // Seeds 3 and 9 are three steps from the bomb, just past its reach of two.
    EXPECT_EQ(SeedAt(3).seedState, State::Hull);
    EXPECT_EQ(SeedAt(9).seedState, State::Hull);
    Frames(2);
    const engine::Vec3 now = dynamic_cast<AlmondSeed&>(SeedAt(7)).body->GetPosition();
    EXPECT_LT(engine::Vec2::Distance(now.XY(), at.XY()), 0.01f) << "nothing flies";
}

// An open almond keeps its loop when its look is refreshed (the colour switch turning it): the
// hull does not crack a second time.
TEST_F(LevelFixture, OpenAlmondIsNotCrackedAgain) {
    Start(Almonds(10));
    Seed& seed = SeedAt(2);
    seed.KickHull();
    // Gives the cracking animation time to end and the open loop time to take over; without that
    // loop the checks below would prove nothing.
    Frames(40);
    ASSERT_EQ(Playing(seed), "open");
    seed.ConvertOut();
    EXPECT_EQ(Playing(seed), "open");
    seed.ConvertIn();
    EXPECT_EQ(Playing(seed), "open");
}

// Worms come only out of cracked bad almonds.
TEST_F(LevelFixture, WormsComeOnlyFromCrackedAlmonds) {
    Start(Almonds(10));
    SeedAt(3).InitType(Type::Bad);
    SeedAt(7).InitType(Type::Bad);
    Frames(8 * 60);
    EXPECT_EQ(SeedAt(3).seedState, State::Hull);
    EXPECT_EQ(SeedAt(7).seedState, State::Hull);
    SeedAt(7).KickHull();
    bool worm = false;
    // Looks after every frame for up to seven seconds and stops at the first worm, while seed 3,
    // still hulled, must not show one at any point.
    for (int i = 0; i < 7 * 60 && !worm; ++i) {
        Frames(1);
        worm = SeedAt(7).seedState == State::Worm;
        EXPECT_NE(SeedAt(3).seedState, State::Worm);
    }
    EXPECT_TRUE(worm);
}

// Both nut cobs place their seeds as the cob does, sized radius · width · 5.5 / 360.
TEST_F(LevelFixture, NutsSitOnTheCircleAtTheirOwnSize) {
    Arrive();
    for (FruitType type : {FruitType::Pistachio, FruitType::Almond}) {
        LevelSettings s = LevelFixture::Cob(14, 3);
        s.fruitType = type;
        s.radius = 2;
        s.speed = 30;
        // The cast is unchecked, so it relies on both nut fruits deriving from Corn.
        auto* fruit = static_cast<Corn*>(Gameplay::CreateFruit(s));
        ASSERT_EQ(fruit->seeds.size(), 14u);
        for (size_t k = 0; k < 14; ++k) {
            const engine::Node& node = fruit->seeds[k]->Owner();
            const float a = fruit->angles[k] * engine::kDegToRad;
            EXPECT_NEAR(node.localPosition.x, 2 * std::sin(a), 1e-4f);
            EXPECT_NEAR(node.localPosition.y, 2 * std::cos(a), 1e-4f);
            // An even share of 360 / 14 = 25.7 degrees at radius 2 gives a scale of 2 · 25.7 · 5.5
            // / 360 = 0.786.
            EXPECT_NEAR(node.localScale.x, 2 * fruit->angleSizes[k] * 5.5f / 360, 1e-5f) << FruitTypeName(type) << k;
        }
        world->Destroy(fruit->GetNode());
    }
}
