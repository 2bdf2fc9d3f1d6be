/*
 * Plays the tap-driven ring fruit and its sector seeds in a running level, then feeds bad ring
 * settings to the level parser. The speed tests start a level from ::Ring(), peck with
 * PressSpace() and step frames, reading the ring's speed in between as kicks add to it and time
 * drains it. Hits and misses are set up rather than timed: SectorToBeak() turns a chosen sector
 * under the beak, while a zero seedsWidth makes the peck miss. The sector tests skip pecking and
 * check geometry and looks directly on one seed.
 */
#include "../level/LevelFixture.h"
#include "engine/core/Log.h"
#include "game/fruits/Rotator.h"
#include "game/fruits/SectorSeed.h"
#include "game/level/LevelData.h"

using namespace game;
using Type = Seed::SeedType;
using State = Seed::SeedState;

namespace {
LevelSettings Ring(int seeds, float speed, float topSpeed, float step, float timeToStop) {
    LevelSettings s = LevelFixture::Cob(seeds, 0);
    s.fruitType = FruitType::Rotator;
    s.speed = speed;
    s.fruit = {{"topSpeed", topSpeed}, {"rotationSpeedStep", step}, {"timeToStop", timeToStop}, {"layerDepth", 0.6}};
    return s;
}

struct RotatorFixture : LevelFixture {
    // Hides the free function of the same name inside the fixture's tests, so they have to write
    // ::Ring() to build settings. The reference cast throws if the level plays another fruit.
    Rotator& Ring() { return dynamic_cast<Rotator&>(Fruit()); }
    SectorSeed& Sector(size_t i) { return dynamic_cast<SectorSeed&>(SeedAt(i)); }

    // Turns the ring so that the sector's damage point is at the beak.
    void SectorToBeak(SectorSeed& seed) {
        // Both angles are taken about the holder's centre in world space, and their difference is
        // added to whatever rotation the ring already has. A spinning ring carries the sector away
        // again, so this has to come right before each peck.
        engine::Node* holder = Fruit().GetSeedHolder();
        const engine::Vec3 c = holder->GetPosition();
        const engine::Vec3 at = seed.damagePoint->GetPosition() - c;
        const engine::Vec3 beak = Bird().BeakPoint() - c;
        holder->localRotation += (std::atan2(beak.y, beak.x) - std::atan2(at.y, at.x)) * engine::kRadToDeg;
    }
};
} // namespace

// A rotator stands until tapped; every attack kicks it, a miss as much as a hit.
TEST_F(RotatorFixture, EveryTapKicksTheRingHitOrMiss) {
    // With timeToStop at 1e9 a kick of 25 loses practically nothing per frame, so the speeds below
    // can be compared exactly as 25 and 50.
    Start(::Ring(10, 10, 40, 25, 1e9f));
    const float rest = Fruit().GetSeedHolder()->localRotation;
    Frames(30);
    EXPECT_EQ(Fruit().GetSeedHolder()->localRotation, rest) << "its floor is 10, but nothing raises it";
    Fruit().seedsWidth = 0;
    PressSpace();
    EXPECT_FLOAT_EQ(Ring().currentRotationSpeed, 25) << "a miss";
    EXPECT_EQ(Fruit().goodSeedCounter, 10);
    Fruit().seedsWidth = 1.1f;
    SectorToBeak(Sector(4));
    PressSpace();
    EXPECT_EQ(Sector(4).seedState, State::Eaten);
    EXPECT_FLOAT_EQ(Ring().currentRotationSpeed, 50) << "a hit";
}

// Kicks sink back at rotationSpeedStep / timeToStop degrees per second, down to the floor only.
TEST_F(RotatorFixture, KicksSinkBackToTheFloor) {
    // Sinking runs at 30 / 2 = 15 degrees per second, or 0.25 a frame, which the tolerances below
    // allow for.
    Start(::Ring(10, 10, 40, 30, 2));
    Fruit().seedsWidth = 0;
    PressSpace();
    PressSpace();
    ASSERT_NEAR(Ring().currentRotationSpeed, 60, 0.6f) << "two kicks, less a frame of sinking each";
    Frames(60);
    EXPECT_NEAR(Ring().currentRotationSpeed, 60 - 15, 0.6f);
    // From about 45 the floor of 10 is some 2.3 s away; six seconds would carry the speed well
    // below it if nothing stopped the fall.
    Frames(60 * 6);
    EXPECT_NEAR(Ring().currentRotationSpeed, 10, 0.3f) << "settled on the floor of an untouched ring";
    EXPECT_GE(Ring().currentRotationSpeed, 10 - 0.26f);
}

// The floor climbs from `speed` to `topSpeed` as the good seeds go, reaching it at the last one.
TEST_F(RotatorFixture, TheFloorReachesTopSpeedAtTheLastSeed) {
    Start(::Ring(8, 6, 42, 10, 0.25f));
    ASSERT_EQ(Fruit().goodSeedsOnStart, 8);
    EXPECT_FLOAT_EQ(Ring().Floor(), 6);
    for (size_t i = 0; i < 8; ++i) {
        SectorToBeak(Sector(i));
        PressSpace();
        ASSERT_EQ(Sector(i).seedState, State::Eaten) << i;
        // Four of eight seeds gone: 6 + (42 - 6) * 4 / 8 = 24.
        if (i == 3) {
            EXPECT_FLOAT_EQ(Ring().Floor(), 24) << "half eaten, half way up";
        }
    }
    EXPECT_EQ(Fruit().goodSeedCounter, 0);
    EXPECT_FLOAT_EQ(Ring().Floor(), 42);
    EXPECT_TRUE(Play().trimphSecond) << "the last seed wins";
    // The kicks of eight pecks were 80; they sink back to the top speed, not below.
    Ring().currentRotationSpeed = 80;
    // At 10 / 0.25 = 40 degrees per second the drop from 80 to 42 takes 0.95 s, just inside these
    // 60 frames; one frame's step is 0.67, hence the tolerance of 0.7.
    Frames(60);
    EXPECT_NEAR(Ring().currentRotationSpeed, 42, 0.7f);
    EXPECT_GE(Ring().currentRotationSpeed, 42 - 0.7f);
}

// A sector spanning 0 to 24 degrees: its damage point gives 0, the same radius on its left edge 1.
TEST_F(RotatorFixture, ASectorIsMeasuredFromItsDamagePoint) {
    Start(::Ring(10, 0, 20, 10, 1));
    SectorSeed& seed = Sector(0);
    // Replaces the bounds the layout gave this sector with known ones, so the expected points can
    // be worked out by hand.
    seed.InitSector(1.2f, 1.8f, 0, 24, 1, true);
    const engine::Node& node = seed.Owner();
    // Turns a radius and an angle in the seed's own space into a world point, wherever the ring
    // stands.
    auto world = [&](float radius, float degrees) {
        const float a = degrees * engine::kDegToRad;
        const engine::Vec2 p = node.TransformPoint({radius * std::cos(a), radius * std::sin(a)});
        return engine::Vec3{p.x, p.y, 0};
    };
    // The damage point lies at radius 1.38 on the sector's middle angle, 12 degrees.
    const float d = 1.2f + 0.3f * 0.6f;
    EXPECT_NEAR(seed.HowIsPointIn(seed.damagePoint->GetPosition()), 0, 1e-6f);
    EXPECT_NEAR(seed.HowIsPointIn(world(d, 12)), 0, 1e-5f);
    EXPECT_NEAR(seed.HowIsPointIn(world(d, 0)), 1, 1e-5f);
    EXPECT_NEAR(seed.HowIsPointIn(world(d, 24)), 1, 1e-5f);
    // The unit of the measure is the chord from the middle to a side edge, 12 degrees apart: 2 *
    // 1.38 * sin(6) is about 0.29.
    EXPECT_FLOAT_EQ(seed.damageDistance, 2 * d * std::sin(6 * engine::kDegToRad));
    // Its picture covers the sector and nothing else.
    const engine::Node& flat = seed.flat->Owner();
    ASSERT_FALSE(seed.flat->vertices.empty());
    // Vertices are stored in the picture's own space, so they go through world space into the
    // seed's before their angle and radius are checked.
    for (const auto& v : seed.flat->vertices) {
        const engine::Vec2 p = node.InverseTransformPoint(flat.TransformPoint(v.position));
        const float a = std::atan2(p.y, p.x) * engine::kRadToDeg, r = p.Length();
        EXPECT_GE(a, -0.1f);
        EXPECT_LE(a, 24.1f);
        EXPECT_GE(r, 1.2f - 0.01f);
        EXPECT_LE(r, 1.8f + 0.01f);
    }
    EXPECT_NEAR(seed.worm->GetPosition().x, world(1.5f + 0.3f, 12).x, 1e-4f) << "the worm peeks out beyond it";
}

TEST_F(RotatorFixture, SectorLooksByTypeAndState) {
    Start(::Ring(10, 0, 20, 10, 1));
    SectorSeed& seed = Sector(2); // randomSeed 2
    struct Case {
        Type type;
        State state;
        bool painted;
        bool good;
        bool bomb;
    };
    const Case cases[] = {
        {Type::Good, State::Default, true, true, false}, {Type::Good, State::Eaten, false, true, false},
        {Type::Bad, State::Default, true, false, false}, {Type::Bad, State::Eaten, false, false, false},
        {Type::Bomb, State::Default, false, true, true}, {Type::Bomb, State::Eaten, false, true, false}};
    // One seed runs through all the cases, so UpdateVisual() must also undo the previous look:
    // paint comes back after an eaten seed, and the detonator goes once the bomb is eaten.
    for (const Case& c : cases) {
        seed.seedType = c.type;
        seed.seedState = c.state;
        seed.UpdateVisual();
        const engine::Color want = (c.good ? seed.goodColors : seed.badColors)[2];
        EXPECT_EQ(seed.flat->color.a, c.painted ? 1.0f : 0.0f) << int(c.type) << int(c.state);
        if (c.painted) {
            EXPECT_EQ(seed.flat->color, want);
        }
        EXPECT_EQ(seed.detonator->IsActiveSelf(), c.bomb);
    }
}

TEST(RotatorSection, BadNumbersAreTurnedAway) {
    for (const char* entry : {R"({"timeToStop": 0})", R"({"layerDepth": -1})", R"({"topSpeed": "fast"})"}) {
        // A fresh capture for each entry keeps an earlier entry's message from satisfying this
        // one.
        engine::LogCapture log;
        const std::string text =
            std::string(R"({"levels": [{"fruit": "Rotator", "seedsAmount": 12, "rotator": )") + entry + "}]}";
        ParseLevels(text, "block12.json", 1);
        EXPECT_TRUE(log.Contains("block12.json: level 0: field 'rotator.")) << entry;
    }
}
