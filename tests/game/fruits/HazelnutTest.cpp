#include "../level/LevelFixture.h"
#include "game/fruits/Hazelnut.h"
#include "game/fruits/HazelnutSeed.h"
#include "game/level/Parts.h"

using namespace game;
using Type = Seed::SeedType;
using State = Seed::SeedState;

namespace {
// A still hazelnut of two rows, ten nuts and six, none bad.
LevelSettings Hazel() {
    LevelSettings s = LevelFixture::Cob(16);
    s.fruitType = FruitType::Hazelnut;
    s.fruit = {{"seedsOnRadiuses", {10, 6}}};
    return s;
}

HazelnutSeed& Nut(LevelFixture& f, size_t i) { return dynamic_cast<HazelnutSeed&>(f.SeedAt(i)); }

bool Cracking(HazelnutSeed& nut) {
    engine::SkeletonPlayer* player = SkeletonOf(nut.body);
    return player != nullptr && player->Current(0).AnimationName().rfind("disappear", 0) == 0;
}

float FromCentre(LevelFixture& f, engine::Node& node) {
    return engine::Vec2::Distance(node.GetPosition().XY(), f.Fruit().GetNode()->GetPosition().XY());
}
} // namespace

TEST_F(LevelFixture, ClosedHazelnutFailsThePeck) {
    for (bool opened : {false, true}) {
        Start(Hazel());
        HazelnutSeed& nut = Nut(*this, 2);
        nut.isOpened = opened;
        TurnToBeak(nut);
        const int left = Fruit().goodSeedCounter;
        PressSpace();
        EXPECT_EQ(Play().IsPaused(), !opened);
        EXPECT_EQ(Fruit().goodSeedCounter, opened ? left - 1 : left);
        world->LoadScene("Scene1");
        Frames(2);
    }
}

// The bomb cracks its own shell, and the nuts it reaches crack where they sit in the same frame.
TEST_F(LevelFixture, HazelnutBombCracksInPlace) {
    Start(Hazel());
    HazelnutSeed& bomb = Nut(*this, 5);
    bomb.InitType(Type::Bomb);
    bomb.isOpened = true;
    Fruit().goodSeedCounter -= 1;
    static_cast<Hazelnut&>(Fruit()).goodSeedsOnRadiuses[0] -= 1;
    TurnToBeak(bomb);
    const engine::Vec3 at = Nut(*this, 4).body->GetPosition();
    PressSpace();
    EXPECT_TRUE(Cracking(bomb));
    // Three back and two on along its own row, and the three facing it on the row inside.
    for (size_t i : {2, 3, 4, 6, 7, 12, 13, 14}) {
        EXPECT_EQ(SeedAt(i).seedState, State::Eaten) << i;
        EXPECT_TRUE(Cracking(Nut(*this, i))) << i;
    }
    for (size_t i : {0, 1, 8, 9, 10, 11, 15}) EXPECT_EQ(SeedAt(i).seedState, State::Default) << i;
    Frames(3);
    EXPECT_LT(engine::Vec2::Distance(Nut(*this, 4).body->GetPosition().XY(), at.XY()), 0.01f) << "nothing flies";
}

// When the outer row is done, its nuts (eaten or not) burst outward spinning, and are gone after
// half a second.
TEST_F(LevelFixture, FinishedHazelnutRowBurstsOutward) {
    Start(Hazel());
    auto& fruit = static_cast<Hazelnut&>(Fruit());
    for (size_t i = 1; i < 10; ++i) SeedAt(i).seedState = State::Eaten;
    fruit.goodSeedsOnRadiuses[0] = 1;
    fruit.goodSeedCounter = 7;
    HazelnutSeed& last = Nut(*this, 0);
    last.isOpened = true;
    std::vector<engine::Ref<engine::Node>> bodies;
    std::vector<float> before, turn;
    for (size_t i = 0; i < 10; ++i) {
        bodies.emplace_back(Nut(*this, i).body.Get());
        before.push_back(FromCentre(*this, *bodies.back()));
        turn.push_back(bodies.back()->GetRotation());
    }
    TurnToBeak(last);
    for (size_t i = 0; i < 10; ++i) turn[i] = bodies[i]->GetRotation();
    PressSpace();
    EXPECT_EQ(fruit.currentRow, 1);
    Frames(10);
    for (size_t i = 0; i < 10; ++i) {
        ASSERT_TRUE(bodies[i]) << i;
        EXPECT_GT(FromCentre(*this, *bodies[i]), before[i] + 0.5f) << i;
        EXPECT_GT(std::fabs(bodies[i]->GetRotation() - turn[i]), 3.0f) << i;
    }
    Frames(25);
    for (size_t i = 0; i < 10; ++i) EXPECT_FALSE(bodies[i]) << "gone after half a second, " << i;
    EXPECT_EQ(SeedAt(12).seedState, State::Default) << "the inner row stays";
}
