#include "../level/LevelFixture.h"
#include "engine/core/Log.h"
#include "game/fruits/Apple.h"
#include "game/level/LevelData.h"

using namespace game;

namespace {
LevelSettings AppleWith(float period) {
    LevelSettings s = LevelFixture::Cob(15, 2);
    s.fruitType = FruitType::Apple;
    s.speed = 40;
    s.henSpeed = -20;
    s.fruit = {{"period", period}};
    return s;
}
} // namespace

// period 1.2 s, ramps of 0.2 s: normal until 1.2, reversed from 1.4 to 2.6, normal from 2.8 to 4.0,
// reversed again from 4.2. The long phases hold the multiplier exactly at -1 and 1.
TEST_F(LevelFixture, AppleTurnStopsReversesAndComesBack) {
    Start(AppleWith(1.2f));
    auto& apple = dynamic_cast<Apple&>(Fruit());
    engine::Node& holder = *apple.GetSeedHolder();
    engine::Node& pivot = *apple.henHolder->GetParent();
    // The cycle runs from the fruit's creation: line the clock up with its first reversal.
    int frame = 0;
    while (apple.speedMultiplicator == 1 && frame < 400) {
        Frames(1);
        ++frame;
    }
    ASSERT_LT(frame, 400) << "the turn never slowed";
    struct Phase {
        float from, to, multiplier;
    };
    // Seconds since the first slowing frame.
    const Phase phases[] = {{0.25f, 1.35f, -1}, {1.65f, 2.75f, 1}, {3.05f, 4.15f, -1}};
    float t = 0;
    for (const Phase& phase : phases) {
        while (t < phase.from) {
            Frames(1);
            t += 1.0f / 60;
        }
        const float holderBefore = holder.localRotation, pivotBefore = pivot.localRotation;
        int frames = 0;
        while (t < phase.to) {
            ASSERT_EQ(apple.speedMultiplicator, phase.multiplier) << "at " << t;
            Frames(1);
            t += 1.0f / 60;
            ++frames;
        }
        const float seconds = float(frames) / 60;
        EXPECT_NEAR(holder.localRotation - holderBefore, 40 * phase.multiplier * seconds, 0.5f);
        EXPECT_NEAR(pivot.localRotation - pivotBefore, -20 * seconds, 0.5f) << "the bird keeps its own speed";
    }
}

TEST(AppleSection, PeriodMustBeAPositiveNumber) {
    for (const char* value : {"0", "-3", "\"slow\""}) {
        engine::LogCapture log;
        const std::string text = std::string(R"({"levels": [{"fruit": "Apple", "seedsAmount": 15, "apple": )") +
                                 R"({"period": )" + value + "}}]}";
        const auto levels = ParseLevels(text, "block10.json", 1);
        EXPECT_TRUE(log.Contains("block10.json: level 0: field 'apple.period'")) << value;
        EXPECT_EQ(levels[0].fruitType, FruitType::Corn);
    }
}
