#include "LevelFixture.h"

using namespace game;
using Type = Seed::SeedType;
using State = Seed::SeedState;

namespace {
// Turns `count` of the laid-out good seeds (from index `first`) into the fruit's bad seeds.
void MakeBad(Level& fruit, size_t first, size_t count) {
    for (size_t i = first; i < first + count; ++i) {
        Seed* seed = fruit.seeds[i].Get();
        seed->InitType(Type::Bad);
        fruit.badSeeds.emplace_back(seed);
        --fruit.goodSeedCounter;
    }
}
} // namespace

// Four bad seeds, one of them eaten: the switch counts three up, and back down at its end.
TEST_F(LevelFixture, ColourSwitchCountsOnlyUneatenBadSeedsBothWays) {
    Start(Cob(16));
    MakeBad(Fruit(), 0, 4);
    Fruit().seeds[0]->seedState = State::Eaten;
    const int before = Fruit().goodSeedCounter;
    Seed& colour = SeedAt(8);
    colour.InitType(Type::Color);
    --Fruit().goodSeedCounter;
    Arrange({{&colour, 0}});
    PressSpace();
    EXPECT_EQ(Fruit().goodSeedCounter, before - 1 + 3);
    for (size_t i = 1; i < 4; ++i) EXPECT_EQ(SeedAt(i).seedType, Type::Good);
    EXPECT_EQ(SeedAt(0).seedType, Type::Bad);
    EXPECT_NEAR(Fruit().GetColorSwichProgress(), 1, 0.01f);
    Frames(90);
    EXPECT_NEAR(Fruit().GetColorSwichProgress(), 0.5f, 0.02f);
    EXPECT_NEAR(HudOf().color->fillAmount, 0.5f, 0.02f);
    Frames(95);
    EXPECT_EQ(Fruit().GetColorSwichProgress(), 0);
    EXPECT_EQ(Fruit().goodSeedCounter, before - 1);
    for (size_t i = 1; i < 4; ++i) EXPECT_EQ(SeedAt(i).seedType, Type::Bad);
    EXPECT_FALSE(Play().colorSwitch->IsActiveSelf());
    EXPECT_FALSE(HudOf().powerupBar->IsActiveSelf());
}

// Eating the last good seeds while they are switched wins, but only when the switch is over.
TEST_F(LevelFixture, WinDuringAColourSwitchComesAtItsEnd) {
    Start(Cob(6));
    MakeBad(Fruit(), 0, 2);
    Seed& colour = SeedAt(2);
    colour.InitType(Type::Color);
    --Fruit().goodSeedCounter;
    Arrange({{&colour, 0}});
    PressSpace();
    // The last good seeds go while the bad ones are switched and still count.
    for (size_t i : {3u, 4u, 5u}) {
        Arrange({{&SeedAt(i), 0}});
        PressSpace();
        ASSERT_EQ(SeedAt(i).seedState, State::Eaten) << i;
    }
    EXPECT_EQ(Fruit().goodSeedCounter, 2);
    EXPECT_FALSE(Play().trimphSecond) << "no win while the switch runs";
    Frames(160);
    EXPECT_FALSE(Play().trimphSecond);
    Frames(30); // 3 s after the colour seed
    EXPECT_TRUE(Play().trimphSecond);
    ASSERT_TRUE(UntilResults());
    EXPECT_FALSE(Play().result.failed);
}

// A second colour seed during a switch prolongs it; it never counts the same seeds twice.
TEST_F(LevelFixture, SecondColourSeedProlongsTheSwitch) {
    Start(Cob(16));
    MakeBad(Fruit(), 0, 3);
    const int before = Fruit().goodSeedCounter;
    Seed& first = SeedAt(8);
    Seed& second = SeedAt(12);
    for (Seed* s : {&first, &second}) s->InitType(Type::Color);
    Fruit().goodSeedCounter -= 2;
    Arrange({{&first, 0}});
    PressSpace();
    Arrange({{&SeedAt(1), 0}});
    PressSpace(); // a switched seed eaten
    Frames(60);
    Arrange({{&second, 0}});
    PressSpace();
    EXPECT_NEAR(Fruit().colorSwitchTimer, 3, 0.02f);
    Frames(int(2.5f * 60));
    EXPECT_EQ(SeedAt(0).seedType, Type::Good) << "still switched 3.5 s after the first seed";
    Frames(40);
    EXPECT_EQ(SeedAt(0).seedType, Type::Bad);
    EXPECT_EQ(Fruit().goodSeedCounter, before - 2) << "two bad seeds back, none counted twice";
}
