#include "../level/LevelFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/fruits/Shrink.h"
#include "game/level/LevelData.h"

using namespace game;
using Type = Seed::SeedType;
using State = Seed::SeedState;

namespace {
LevelSettings Cherry(int seeds, float radius = 2, float multiplicator = 1) {
    LevelSettings s = LevelFixture::Cob(seeds);
    s.fruitType = FruitType::Cherry;
    s.radius = radius;
    s.henSpeed = -20;
    s.fruit = {{"speedMultiplicator", multiplicator}};
    return s;
}

// Every seed still in the ring sits on the current radius, side by side round the whole circle.
void ExpectClosedRing(const Shrink& ring) {
    ASSERT_EQ(ring.seeds.size(), size_t(ring.seedsAmount));
    ASSERT_EQ(ring.angleSizes.size(), ring.seeds.size());
    float sum = 0, angle = 0;
    for (size_t k = 0; k < ring.seeds.size(); ++k) {
        const float w = ring.angleSizes[k];
        angle = k == 0 ? w / 2 : angle + ring.angleSizes[k - 1] / 2 + w / 2;
        sum += w;
        const engine::Node& node = ring.seeds[k]->Owner();
        EXPECT_NEAR(node.localPosition.x, ring.radius * std::sin(angle * engine::kDegToRad), 1e-3f) << k;
        EXPECT_NEAR(node.localPosition.y, ring.radius * std::cos(angle * engine::kDegToRad), 1e-3f) << k;
        EXPECT_NEAR(node.localRotation, -angle, 1e-3f) << k;
        EXPECT_NEAR(node.localScale.x, ring.radius * w / 18, 1e-3f) << k;
    }
    EXPECT_NEAR(sum, 360, 1e-2f);
}

int Eaten(const std::vector<Seed*>& seeds) {
    int n = 0;
    for (const Seed* s : seeds) n += s->seedState == State::Eaten;
    return n;
}
} // namespace

// Twenty seeds at radius 2: one good seed eaten leaves nineteen round the full circle at 1.9,
// with the bird's anchor moved in to match. The eaten seed stays where it was, eaten.
TEST_F(LevelFixture, EatingASeedClosesTheRing) {
    Shrink& ring = static_cast<Shrink&>(*Start(Cherry(20)));
    ExpectClosedRing(ring);
    Seed& first = *ring.seeds[4];
    const engine::Vec3 where = first.Owner().localPosition;
    TurnToBeak(first);
    PressSpace();
    ASSERT_EQ(first.seedState, State::Eaten);
    EXPECT_EQ(ring.seedsAmount, 19);
    EXPECT_NEAR(ring.radius, 1.9f, 1e-4f);
    EXPECT_NEAR(ring.henHolder->localPosition.y, -1.9f, 1e-4f);
    EXPECT_EQ(std::find(ring.seeds.begin(), ring.seeds.end(), engine::Ref<Seed>(&first)), ring.seeds.end());
    EXPECT_EQ(first.Owner().localPosition, where);
    ExpectClosedRing(ring);
}

// The bird speeds up with the share eaten: half the ring gone with a factor of 2 is 1.5 times.
TEST_F(LevelFixture, TheBirdRisesToItsTopSpeedAsTheRingIsEaten) {
    Shrink& ring = static_cast<Shrink&>(*Start(Cherry(20, 2, 2)));
    struct Step {
        int eaten;
        float speed;
    };
    int done = 0;
    for (const Step& step : {Step{5, -25}, Step{10, -30}, Step{19, -39}}) {
        while (done < step.eaten) {
            Play().SeedPecked(ring.seeds[0].Get());
            ++done;
        }
        EXPECT_NEAR(ring.henSpeed, step.speed, 1e-3f) << step.eaten;
        EXPECT_NEAR(ring.radius, 2.0f * float(20 - step.eaten) / 20, 1e-4f);
    }
    // The last seed only counts down: it stays in the ring, where it was.
    Seed* last = ring.seeds[0].Get();
    const engine::Vec3 where = last->Owner().localPosition;
    ring.ShrinkFruit(last);
    EXPECT_EQ(ring.seedsAmount, 0);
    ASSERT_EQ(ring.seeds.size(), 1u);
    EXPECT_EQ(last->Owner().localPosition, where);
    ring.ShrinkFruit(last);
    EXPECT_EQ(ring.seedsAmount, 0) << "a seed already counted out changes nothing";
}

// A bomb takes the two seeds on each side of it in the ring; all four and the bomb leave it,
// and of them a wormed bad seed pays for its worm.
TEST_F(LevelFixture, ABombTakesFiveSeedsOutOfTheRing) {
    Shrink& ring = static_cast<Shrink&>(*Start(Cherry(12)));
    std::vector<Seed*> all;
    for (const auto& s : ring.seeds) all.push_back(s.Get());
    all[5]->InitType(Type::Bomb);
    all[7]->InitType(Type::Bad);
    all[7]->seedState = State::Worm;
    ring.goodSeedCounter = 10;
    const int coins = Coins();
    Play().SeedPecked(all[5]);
    EXPECT_EQ(ring.seedsAmount, 7);
    ExpectClosedRing(ring);
    for (int i : {3, 4, 5, 6, 7}) EXPECT_EQ(all[size_t(i)]->seedState, State::Eaten) << i;
    for (int i : {2, 8}) EXPECT_EQ(all[size_t(i)]->seedState, State::Default) << i;
    EXPECT_EQ(ring.goodSeedCounter, 7);
    EXPECT_EQ(Coins(), coins + all[7]->wormSize);
}

// A laser leaves the ring at once and never strikes itself; its targets go only when the beams
// end, a second later, and are counted then. A wormed bad seed struck pays nothing.
TEST_F(LevelFixture, LaserTargetsLeaveTheRingWhenTheBeamsEnd) {
    for (uint32_t draw = 1; draw <= 4; ++draw) {
        Shrink& ring = static_cast<Shrink&>(*Start(Cherry(8)));
        std::vector<Seed*> all;
        for (const auto& s : ring.seeds) all.push_back(s.Get());
        Seed& laser = *all[0];
        laser.InitType(Type::Laser);
        for (size_t i = 1; i < 8; ++i) all[i]->InitType(i < 4 ? Type::Good : Type::Bad);
        all[4]->seedState = State::Worm;
        ring.goodSeedCounter = 10; // more than the beams can take: no win to clean the ring up
        const int coins = Coins();
        engine::Random::InitState(draw);
        Play().SeedPecked(&laser);
        EXPECT_EQ(laser.seedState, State::Eaten);
        EXPECT_EQ(ring.seedsAmount, 7) << "only the laser is out yet";
        EXPECT_EQ(ring.goodSeedCounter, 10) << "nothing counted before the beams end";
        Frames(70);
        const int struck = 7 - ring.seedsAmount;
        EXPECT_EQ(struck, 5) << "five of the seven left";
        EXPECT_EQ(Eaten(all), 1 + struck);
        int goodStruck = 0;
        for (size_t i = 1; i < 4; ++i) goodStruck += all[i]->seedState == State::Eaten;
        EXPECT_EQ(ring.goodSeedCounter, 10 - goodStruck);
        EXPECT_EQ(Coins(), coins) << "a worm struck by a beam is not paid for";
        ExpectClosedRing(ring);
        world->LoadScene("Scene1");
        Frames(2);
    }
}

// Eating a worm out of a bad seed does not shrink the ring: the seed stays, back to default.
TEST_F(LevelFixture, EatingAWormLeavesTheRingAsItIs) {
    Shrink& ring = static_cast<Shrink&>(*Start(Cherry(10)));
    Seed& bad = *ring.seeds[3];
    bad.InitType(Type::Bad);
    bad.seedState = State::Worm;
    Play().SeedPecked(&bad);
    EXPECT_EQ(bad.seedState, State::Default);
    EXPECT_EQ(ring.seedsAmount, 10);
    EXPECT_NEAR(ring.radius, 2, 1e-5f);
}

TEST(ShrinkLevelData, BadSectionsAreRefused) {
    const char* const entries[] = {
        R"({"fruit": "Cherry", "seedsAmount": 10, "shrink": {"speedMultiplicator": -1}})",
        R"({"fruit": "Cherry", "seedsAmount": 10, "shrink": {"speedMultiplicator": "fast"}})",
    };
    for (const char* entry : entries) {
        engine::LogCapture log;
        const auto levels = ParseLevels(std::string(R"({"levels": [)") + entry + "]}", "block04.json", 1);
        EXPECT_TRUE(log.Contains("block04.json: level 0: field 'shrink.speedMultiplicator'")) << entry;
        EXPECT_EQ(levels[0].fruitType, FruitType::Corn);
    }
}
