#include "../level/LevelFixture.h"
#include "engine/core/Log.h"
#include "game/fruits/MovingCorn.h"
#include "game/level/LevelData.h"

using namespace game;

namespace {
LevelSettings Wobbling() {
    LevelSettings s = LevelFixture::Cob(12, 0);
    s.fruitType = FruitType::Raspberry;
    s.speed = 30;
    s.fruit = {{"verticalAmplitude", 0.3}, {"verticalPeriod", 2.0}, {"horizontalAmplitude", 0.5},
               {"horizontalPeriod", 3.0}};
    return s;
}

void ExpectNear(engine::Vec3 a, engine::Vec3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
}
} // namespace

// The seed circle and the bird's pivot drift together along the two waves, counted in play time.
TEST_F(LevelFixture, MovingCornWobblesWithTheBird) {
    Start(Wobbling());
    auto& berry = dynamic_cast<MovingCorn&>(Fruit());
    EXPECT_EQ(berry.GetFruitType(), FruitType::Raspberry);
    EXPECT_EQ(berry.GetCenterOfTheWorld(), berry.seedHolder.Get());
    for (int i = 0; i < 50; ++i) Frames(1);
    const float t = berry.timeSinceStart;
    EXPECT_GT(t, 0.8f);
    const engine::Vec3 expected{0.5f * std::sin(2 * engine::kPi * t / 3), 0.3f * std::sin(2 * engine::kPi * t / 2), 0};
    ExpectNear(berry.positionUpdated, expected);
    ExpectNear(berry.seedHolder->localPosition, expected);
    ExpectNear(berry.henHolder->GetParent()->localPosition, expected);
    Play().Pause();
    Frames(30);
    EXPECT_EQ(berry.timeSinceStart, t) << "the wobble waits while play is halted";
}

// A miss shakes the seed circle through `shift` on top of the wobble; the bird is not shaken, and
// the circle ends back on the wave exactly.
TEST_F(LevelFixture, MovingCornShakesAroundItsWobble) {
    Start(Wobbling());
    auto& berry = dynamic_cast<MovingCorn&>(Fruit());
    Frames(20);
    berry.seedsWidth = 0; // nothing in reach: a miss
    PressSpace();
    Frames(2);
    EXPECT_GT(berry.shift.XY().Length(), 0.01f);
    EXPECT_GT((berry.seedHolder->localPosition - berry.positionUpdated).XY().Length(), 0.01f) << "shaken";
    ExpectNear(berry.henHolder->GetParent()->localPosition, berry.positionUpdated);
    Frames(10);
    EXPECT_EQ(berry.shift, engine::Vec3{});
    ExpectNear(berry.seedHolder->localPosition, berry.positionUpdated);
}

TEST(MovingCornSection, PeriodsMustNotBeZero) {
    for (const char* entry : {R"({"verticalPeriod": 0})", R"({"horizontalPeriod": "slow"})"}) {
        engine::LogCapture log;
        const std::string text =
            std::string(R"({"levels": [{"fruit": "Raspberry", "seedsAmount": 12, "movingCorn": )") + entry + "}]}";
        ParseLevels(text, "block11.json", 1);
        EXPECT_TRUE(log.Contains("block11.json: level 0: field 'movingCorn.")) << entry;
    }
}
