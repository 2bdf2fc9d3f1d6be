#include <algorithm>
#include <set>

#include "../level/LevelFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/fruits/Garnet.h"
#include "game/level/LevelData.h"

using namespace game;
using Type = Seed::SeedType;
using State = Seed::SeedState;

namespace {
// A still garnet (neither the rings nor the bird turn) with the given rings and no bad seeds.
LevelSettings GarnetOf(nlohmann::json section) {
    LevelSettings s = LevelFixture::Cob(1);
    s.fruitType = FruitType::Garnet;
    s.radius = 1.6f;
    s.fruit = std::move(section);
    return s;
}

Garnet& G(LevelFixture& f) { return static_cast<Garnet&>(f.Fruit()); }

// Turns seed i into `type` as if the layout had made it, keeping the ring counts right.
void Make(LevelFixture& f, size_t i, Type type) {
    Seed& seed = f.SeedAt(i);
    if (seed.seedType == Type::Good && type != Type::Good) {
        --f.Fruit().goodSeedCounter;
        --G(f).goodSeedsOnRadiuses[size_t(G(f).Rows().RowOf(int(i)))];
    }
    seed.InitType(type);
}

void Peck(LevelFixture& f, size_t i) {
    f.TurnToBeak(f.SeedAt(i));
    f.PressSpace();
}

std::set<int> EatenIn(LevelFixture& f, int from, int to) {
    std::set<int> eaten;
    for (int i = from; i < to; ++i) {
        if (f.SeedAt(size_t(i)).seedState == State::Eaten) eaten.insert(i);
    }
    return eaten;
}
} // namespace

// Rings lie one radius shift apart, the outer one first, and the counts add up ring by ring.
TEST_F(LevelFixture, GarnetLaysOutRingsFromTheOutside) {
    Arrive();
    for (int second : {0, 13, 59}) {
        FixLayoutClockSecond(second);
        LevelSettings s = GarnetOf({{"seedsOnRadiuses", {14, 10, 6}},
                                    {"badSeedsOnRadiuses", {3, 2, 1}},
                                    {"bombsOnRadiuses", {1, 0, 0}},
                                    {"colorSeedsAmount", {1, 0, 0}},
                                    {"radiusShift", 0.4}});
        auto* garnet = static_cast<Garnet*>(Gameplay::CreateFruit(s));
        ASSERT_EQ(garnet->seeds.size(), 30u);
        int good = 0;
        for (int row = 0; row < 3; ++row) {
            int rowGood = 0;
            for (int i = garnet->Rows().Start(row); i < garnet->Rows().End(row); ++i) {
                const Seed& seed = *garnet->seeds[size_t(i)];
                EXPECT_NEAR(seed.Owner().localPosition.Length(), 1.6f - 0.4f * float(row), 1e-4f) << i;
                EXPECT_EQ(seed.isOnTopRadius, row == 0) << i;
                rowGood += seed.seedType == Type::Good ? 1 : 0;
            }
            EXPECT_EQ(garnet->goodSeedsOnRadiuses[size_t(row)], rowGood) << "row " << row;
            good += rowGood;
        }
        EXPECT_EQ(garnet->goodSeedCounter, good);
        EXPECT_EQ(garnet->goodSeedsOnStart, good);
        EXPECT_EQ(garnet->currentRow, 0);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_FALSE(garnet->seeds[i]->seedType == Type::Bomb || garnet->seeds[i]->seedType == Type::Color)
                << "indices 0 to 2 of the outer ring stay plain, second " << second;
        }
        world->Destroy(garnet->GetNode());
    }
}

// Only the current ring can be pecked, however close a seed of another ring comes to the beak.
TEST_F(LevelFixture, GarnetOffersOnlyTheCurrentRing) {
    Start(GarnetOf({{"seedsOnRadiuses", {12, 8}}}));
    Seed& inner = SeedAt(14);
    Arrange({{&inner, 0}});
    PressSpace();
    EXPECT_EQ(inner.seedState, State::Default);
    EXPECT_EQ(Fruit().goodSeedCounter, 20);
    Seed& outer = SeedAt(3);
    Arrange({{&outer, 0.5f}, {&inner, 0}});
    PressSpace();
    EXPECT_EQ(outer.seedState, State::Eaten);
    EXPECT_EQ(inner.seedState, State::Default);
    EXPECT_EQ(G(*this).goodSeedsOnRadiuses[0], 11);
}

// The last good seed of a ring clears it in the same peck: its bad seeds fall, the bird steps in,
// the flesh shrinks to the next ring and that ring is in play.
TEST_F(LevelFixture, GarnetRingFallsWithItsLastGoodSeed) {
    Start(GarnetOf({{"seedsOnRadiuses", {6, 6}}}));
    Make(*this, 1, Type::Bad);
    Make(*this, 4, Type::Bomb);
    const float anchor = G(*this).henHolder->localPosition.y;
    for (size_t i : {0, 2, 3}) Peck(*this, i);
    EXPECT_EQ(G(*this).currentRow, 0);
    Peck(*this, 5);
    EXPECT_EQ(G(*this).currentRow, 1);
    EXPECT_EQ(SeedAt(1).seedState, State::Eaten) << "the bad seed went with its ring";
    EXPECT_EQ(SeedAt(4).seedState, State::Eaten) << "so did the unused bomb";
    EXPECT_FLOAT_EQ(G(*this).henHolder->localPosition.y, anchor + 0.35f * 1.1f);
    EXPECT_NEAR(G(*this).middle->localScale.x, (1.6f - 0.35f) * 2.3f, 1e-4f);
    for (size_t i = 6; i < 12; ++i) EXPECT_TRUE(SeedAt(i).isOnTopRadius) << i;
    EXPECT_FALSE(Play().IsPaused());
    EXPECT_EQ(Fruit().goodSeedCounter, 6);
}

// A bomb reaches a-3 ... a+2 on its ring and P-1 ... P+1 on the ring inside, wrapping round
// each ring; on the innermost ring it reaches its own ring only.
TEST_F(LevelFixture, GarnetBombReachesItsRingAndTheOneInside) {
    struct Case {
        nlohmann::json rows;
        int bomb;
        std::set<int> reached;
    };
    const Case cases[] = {
        {{12, 8}, 5, {2, 3, 4, 6, 7, 14, 15, 16}},
        {{12, 8}, 0, {9, 10, 11, 1, 2, 19, 12, 13}},
        {{12, 8}, 11, {8, 9, 10, 0, 1, 18, 19, 12}},
        {{10}, 4, {1, 2, 3, 5, 6}},
    };
    for (const Case& c : cases) {
        Start(GarnetOf({{"seedsOnRadiuses", c.rows}}));
        Make(*this, size_t(c.bomb), Type::Bomb);
        const int before = Fruit().goodSeedCounter;
        Peck(*this, size_t(c.bomb));
        std::set<int> reached = EatenIn(*this, 0, int(Fruit().seeds.size()));
        reached.erase(c.bomb);
        EXPECT_EQ(reached, c.reached) << "bomb " << c.bomb;
        EXPECT_EQ(Fruit().goodSeedCounter, before - int(c.reached.size())) << "bomb " << c.bomb;
        world->LoadScene("Scene1");
        Frames(2);
    }
}

// A bomb that takes the last good seeds of its ring moves play inward at once, and what it takes
// of the ring inside counts against that ring, now the current one.
TEST_F(LevelFixture, GarnetBombThatEmptiesItsRingMovesOn) {
    Start(GarnetOf({{"seedsOnRadiuses", {6, 6}}}));
    Make(*this, 2, Type::Bomb);
    Peck(*this, 2);
    EXPECT_EQ(G(*this).currentRow, 1);
    EXPECT_EQ(G(*this).goodSeedsOnRadiuses[1], 3);
    EXPECT_EQ(EatenIn(*this, 6, 12), (std::set<int>{7, 8, 9}));
    EXPECT_EQ(Fruit().goodSeedCounter, 3);
}

// A ring a bomb emptied before its turn falls as soon as it would become current.
TEST_F(LevelFixture, GarnetSkipsARingABombEmptied) {
    Start(GarnetOf({{"seedsOnRadiuses", {8, 3, 6}}}));
    Make(*this, 4, Type::Bomb);
    Peck(*this, 4); // takes 1, 2, 3, 5 and 6 here and the whole ring inside
    EXPECT_EQ(G(*this).goodSeedsOnRadiuses[1], 0);
    EXPECT_EQ(G(*this).currentRow, 0) << "seeds 0 and 7 are left";
    Peck(*this, 0);
    Peck(*this, 7);
    EXPECT_EQ(G(*this).currentRow, 2);
    EXPECT_FLOAT_EQ(G(*this).henHolder->localPosition.y, -1.6f + 2 * 0.35f * 1.1f);
    EXPECT_EQ(Fruit().goodSeedCounter, 6);
}

// So does a ring laid out without a good seed, before the bird comes.
TEST_F(LevelFixture, GarnetRingWithoutGoodSeedsIsGoneAtTheStart) {
    Start(GarnetOf({{"seedsOnRadiuses", {3, 6}}, {"badSeedsOnRadiuses", {3, 0}}}));
    EXPECT_EQ(G(*this).currentRow, 1);
    EXPECT_FLOAT_EQ(G(*this).henHolder->localPosition.y, -1.6f + 0.35f * 1.1f);
    Peck(*this, 4);
    EXPECT_EQ(SeedAt(4).seedState, State::Eaten);
}

// The laser strikes up to five seeds of the current ring only and counts them when its beams
// end; a seed the bird eats while the beams show is not counted twice.
TEST_F(LevelFixture, GarnetLaserStrikesTheCurrentRingOnce) {
    for (uint32_t draw = 1; draw <= 6; ++draw) {
        Start(GarnetOf({{"seedsOnRadiuses", {5, 5}}}));
        Make(*this, 0, Type::Laser);
        engine::Random::InitState(draw);
        Peck(*this, 0);
        int beams = 0;
        for (const auto& child : Fruit().GetSeedHolder()->GetChildren()) beams += child->name == "LaserBeam" ? 1 : 0;
        EXPECT_EQ(beams, 4) << draw;
        EXPECT_EQ(Fruit().goodSeedCounter, 9) << "nothing is counted while the beams show";
        Peck(*this, 1); // the bird eats a seed the beams may be aiming at
        EXPECT_EQ(SeedAt(1).seedState, State::Eaten);
        Frames(70);
        const int outer = int(EatenIn(*this, 1, 5).size());
        EXPECT_TRUE(EatenIn(*this, 5, 10).empty()) << "inner rings are never struck";
        EXPECT_EQ(Fruit().goodSeedCounter, 9 - outer) << draw;
        EXPECT_EQ(G(*this).currentRow == 1, outer == 4) << draw;
        world->LoadScene("Scene1");
        Frames(2);
    }
}

// The end of a colour switch takes the turned seeds out of the ring's count again; when that
// leaves the ring without good seeds, it falls.
TEST_F(LevelFixture, GarnetColourSwitchEndCanFinishARing) {
    Start(GarnetOf({{"seedsOnRadiuses", {5, 5}}}));
    Make(*this, 1, Type::Bad);
    Fruit().badSeeds = {engine::Ref<Seed>(&SeedAt(1))};
    Fruit().ColorSwitch();
    Frames(1);
    EXPECT_EQ(G(*this).goodSeedsOnRadiuses[0], 5);
    for (size_t i : {0, 2, 3, 4}) Peck(*this, i);
    EXPECT_EQ(G(*this).currentRow, 0) << "the turned seed is still to eat";
    Frames(200);
    EXPECT_EQ(G(*this).currentRow, 1);
    EXPECT_EQ(SeedAt(1).seedState, State::Eaten);
    EXPECT_EQ(Fruit().goodSeedCounter, 5);
}

// The last good seed of the innermost ring wins; the ring count stays on that ring.
TEST_F(LevelFixture, GarnetWonOnItsLastRing) {
    Start(GarnetOf({{"seedsOnRadiuses", {3, 3}}}));
    for (size_t i = 0; i < 6; ++i) Peck(*this, i);
    EXPECT_EQ(G(*this).currentRow, 1);
    EXPECT_TRUE(UntilResults());
    EXPECT_FALSE(Play().result.failed);
}

// A miss on this fruit shakes it, as on the cob.
TEST_F(LevelFixture, GarnetMissShakes) {
    Start(GarnetOf({{"seedsOnRadiuses", {6}}}));
    Arrange({});
    PressSpace();
    Frames(2);
    EXPECT_GT(Fruit().GetSeedHolder()->localPosition.Length(), 0.001f);
    Frames(10);
    EXPECT_EQ(Fruit().GetSeedHolder()->localPosition, engine::Vec3{});
}

// A wrong garnet section names the level and the field, and the level plays the default cob.
TEST(GarnetData, WrongSectionsAreRefused) {
    struct Case {
        const char* section;
        const char* field;
    };
    const Case cases[] = {
        {R"({"seedsOnRadiuses": []})", "garnet.seedsOnRadiuses"},
        {R"({"seedsOnRadiuses": [10, 0]})", "garnet.seedsOnRadiuses"},
        {R"({"seedsOnRadiuses": [10, 8], "badSeedsOnRadiuses": [2]})", "garnet.badSeedsOnRadiuses"},
        {R"({"seedsOnRadiuses": [10, 8], "bombsOnRadiuses": [1, -1]})", "garnet.bombsOnRadiuses"},
        {R"({"badSeedsOnRadiuses": [2]})", "garnet.badSeedsOnRadiuses"},
        {R"({"seedsOnRadiuses": [10], "radiusShift": 0})", "garnet.radiusShift"},
        {R"({"seedsOnRadiuses": [10], "insect": "wasp"})", "garnet.insect"},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        const std::string text = std::string(R"({"levels": [{"fruit": "Garnet", "seedsAmount": 10, "garnet": )") +
                                 c.section + "}]}";
        const auto levels = ParseLevels(text, "block01.json", 1);
        EXPECT_EQ(levels[0].fruitType, FruitType::Corn) << c.section;
        EXPECT_TRUE(log.Contains("block01.json: level 0: field '" + std::string(c.field) + "'")) << c.section;
    }
    engine::LogCapture log;
    const auto levels = ParseLevels(
        R"({"levels": [{"fruit": "Garnet", "seedsAmount": 18, "garnet": {"seedsOnRadiuses": [10, 8]}}]})", "b", 1);
    EXPECT_EQ(levels[0].fruitType, FruitType::Garnet);
    EXPECT_TRUE(log.Lines().empty());
}

// The shipped garnet levels (20 ... 39) load clean and ramp: never fewer rows or seeds than
// the level before, and star times that leave room between two and three stars.
TEST(GarnetData, ShippedLevelsRamp) {
    engine::LogCapture log;
    const auto levels = LoadLevels(std::string(GRIBBLET_SOURCE_DIR) + "/content/levels/levels.json", 260);
    for (const auto& line : log.Lines()) EXPECT_LT(line.level, engine::LogLevel::Warning) << line.text;
    size_t rows = 0;
    int seeds = 0;
    for (size_t i = 20; i < 40; ++i) {
        const LevelSettings& level = levels[i];
        ASSERT_EQ(level.fruitType, FruitType::Garnet) << i;
        const auto& list = level.fruit.at("seedsOnRadiuses");
        int total = 0;
        for (const auto& n : list) total += n.get<int>();
        EXPECT_GE(list.size(), rows) << i;
        EXPECT_GE(total, seeds) << i;
        EXPECT_GT(level.timeFor2Stars, level.timeFor3Stars) << i;
        rows = list.size();
        seeds = total;
    }
    EXPECT_GT(rows, levels[20].fruit.at("seedsOnRadiuses").size());
}
