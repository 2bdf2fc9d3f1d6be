#include <cmath>
#include <set>

#include "../level/LevelFixture.h"
#include "engine/core/Log.h"
#include "game/fruits/Watermelon.h"
#include "game/level/CameraBehavior.h"
#include "game/level/LevelData.h"
#include "game/services/AdsManager.h"

using namespace game;
using Type = Seed::SeedType;
using State = Seed::SeedState;

namespace {
// A still slice (neither the rows nor the bird swing) with the given rows and no bad seeds.
LevelSettings MelonOf(nlohmann::json section) {
    LevelSettings s = LevelFixture::Cob(1);
    s.fruitType = FruitType::Watermelon;
    s.radius = 3;
    s.fruit = std::move(section);
    return s;
}

Watermelon& W(LevelFixture& f) { return static_cast<Watermelon&>(f.Fruit()); }

void Make(LevelFixture& f, size_t i, Type type) {
    Seed& seed = f.SeedAt(i);
    if (seed.seedType == Type::Good && type != Type::Good) {
        --f.Fruit().goodSeedCounter;
        --W(f).goodSeedsOnRadiuses[size_t(W(f).Rows().RowOf(int(i)))];
    }
    seed.InitType(type);
}

// Puts seed i at the beak point, everything else far away, and pecks.
void Peck(LevelFixture& f, size_t i) {
    f.Arrange({{&f.SeedAt(i), 0}});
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

// Rows fill the opening from -A to +A at their inner radius, the innermost row works first, and
// no two neighbouring pieces of flesh share a colour.
TEST_F(LevelFixture, WatermelonLaysOutArcsInsideTheOpening) {
    Start(MelonOf({{"seedsOnRadiuses", {9, 8, 7}},
                   {"badSeedsOnRadiuses", {2, 2, 1}},
                   {"bombsOnRadiuses", {0, 1, 0}},
                   {"angleAmplitude", 40},
                   {"seedHeight", 0.12}}));
    Watermelon& melon = W(*this);
    ASSERT_EQ(melon.seeds.size(), 24u);
    EXPECT_EQ(melon.currentRow, 2);
    EXPECT_EQ(Bird().correction, (engine::Vec3{0, -0.12f, 0}));
    EXPECT_NEAR(melon.henHolder->localPosition.y, 0.12f + 3 - 3 * 0.12f * 3, 1e-5f);
    int good = 0;
    for (int row = 0; row < 3; ++row) {
        const float inner = 3 - 0.12f * float(row + 1) * 3;
        float previous = -1e9f;
        for (int i = melon.Rows().Start(row); i < melon.Rows().End(row); ++i) {
            const Seed& seed = SeedAt(size_t(i));
            const engine::Vec3 p = seed.Owner().localPosition;
            const float angle = std::atan2(p.x, p.y) * engine::kRadToDeg;
            EXPECT_NEAR(p.Length(), inner, 1e-4f) << i;
            EXPECT_GT(angle, -40) << i;
            EXPECT_LT(angle, 40) << i;
            EXPECT_GT(angle, previous) << "angles rise along the row, " << i;
            EXPECT_NEAR(seed.Owner().localRotation, 180 - angle, 1e-3f) << i;
            previous = angle;
            if (i > melon.Rows().Start(row) && seed.seedType == Type::Good &&
                SeedAt(size_t(i - 1)).seedType == Type::Good) {
                EXPECT_NE(seed.mesh->color, SeedAt(size_t(i - 1)).mesh->color) << i;
            }
            good += seed.seedType == Type::Good ? 1 : 0;
        }
    }
    EXPECT_EQ(melon.goodSeedCounter, good);
}

// Only the working row (the innermost left) can be pecked, however close an outer seed comes.
TEST_F(LevelFixture, WatermelonOffersOnlyTheWorkingRow) {
    Start(MelonOf({{"seedsOnRadiuses", {8, 8}}}));
    Peck(*this, 3);
    EXPECT_EQ(SeedAt(3).seedState, State::Default);
    EXPECT_EQ(Fruit().goodSeedCounter, 16);
    Peck(*this, 11);
    EXPECT_EQ(SeedAt(11).seedState, State::Eaten);
    EXPECT_EQ(W(*this).goodSeedsOnRadiuses[1], 7);
}

// The working row's last good seed clears the row in the same peck: every seed of it goes, its
// bad seeds fall away, the bird steps one row outward and that row is in play.
TEST_F(LevelFixture, WatermelonRowClearsWithItsLastGoodSeed) {
    Start(MelonOf({{"seedsOnRadiuses", {6, 5}}}));
    Make(*this, 7, Type::Bad);
    Make(*this, 9, Type::Laser);
    const float anchor = W(*this).henHolder->localPosition.y;
    Peck(*this, 6);
    Peck(*this, 8);
    EXPECT_EQ(W(*this).currentRow, 1);
    EXPECT_EQ(SeedAt(7).seedState, State::Default);
    Peck(*this, 10);
    EXPECT_EQ(W(*this).currentRow, 0);
    EXPECT_EQ(EatenIn(*this, 6, 11).size(), 5u) << "the bad seed and the unused laser went with the row";
    EXPECT_NEAR(W(*this).henHolder->localPosition.y, anchor + 0.1f * 3, 1e-5f);
    EXPECT_FALSE(Play().IsPaused());
    Peck(*this, 2);
    EXPECT_EQ(SeedAt(2).seedState, State::Eaten) << "the next row out is in play";
}

// A row laid out without a good seed has nothing to peck: it is gone before the bird comes, which
// lands on the first row out that has one.
TEST_F(LevelFixture, WatermelonRowWithoutGoodSeedsIsGoneAtTheStart) {
    Start(MelonOf({{"seedsOnRadiuses", {6, 3}}, {"badSeedsOnRadiuses", {0, 3}}}));
    EXPECT_EQ(W(*this).currentRow, 0);
    EXPECT_TRUE(W(*this).IsCleared(1));
    EXPECT_NEAR(W(*this).henHolder->localPosition.y, 0.1f + 3 - 3 * 0.1f * 2 + 0.1f * 3, 1e-5f);
    Peck(*this, 2);
    EXPECT_EQ(SeedAt(2).seedState, State::Eaten);
}

// A bomb reaches b-2 ... b+2 in its row and m-1 ... m+2 in the row outward of it: at most eight
// seeds, and never across a row's end.
TEST_F(LevelFixture, WatermelonBombReachOnRows) {
    struct Case {
        nlohmann::json rows;
        int bomb;
        std::set<int> reached;
    };
    const Case cases[] = {
        {{10, 10, 8}, 24, {22, 23, 25, 26, 14, 15, 16, 17}},
        {{10, 10, 8}, 20, {21, 22, 10, 11, 12}},
        {{10, 10, 8}, 27, {25, 26, 17, 18, 19}},
        {{10}, 5, {3, 4, 6, 7}},
        {{10}, 0, {1, 2}},
    };
    for (const Case& c : cases) {
        Start(MelonOf({{"seedsOnRadiuses", c.rows}}));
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

// A bomb that empties the row outward of the working one clears that row at once; the bird stays
// on its own row while it has good seeds, then steps past the cleared row.
TEST_F(LevelFixture, WatermelonBombEmptiesTheRowOutward) {
    Start(MelonOf({{"seedsOnRadiuses", {6, 4, 8}}}));
    Make(*this, 6, Type::Bad);
    Make(*this, 14, Type::Bomb);
    const float anchor = W(*this).henHolder->localPosition.y;
    Peck(*this, 14); // outward, m = 6 + 4 * 4 / 8 = 8: it takes 9, 8 and 7, the row's good seeds
    EXPECT_TRUE(W(*this).IsCleared(1));
    EXPECT_EQ(SeedAt(6).seedState, State::Eaten) << "its bad seed fell with it";
    EXPECT_EQ(W(*this).currentRow, 2) << "the working row still has good seeds";
    EXPECT_FLOAT_EQ(W(*this).henHolder->localPosition.y, anchor);
    Peck(*this, 10);
    Peck(*this, 11);
    EXPECT_EQ(W(*this).currentRow, 2);
    Peck(*this, 17);
    EXPECT_EQ(W(*this).currentRow, 0) << "past the row the bomb cleared";
    EXPECT_NEAR(W(*this).henHolder->localPosition.y, anchor + 2 * 0.1f * 3, 1e-5f);
    Peck(*this, 0);
    EXPECT_EQ(SeedAt(0).seedState, State::Eaten);
}

// The swing reverses in the frame in which the two angles leave the opening: both take one step
// back with the reversed speeds in that same frame.
TEST_F(LevelFixture, WatermelonSwingReversesInTheSameFrame) {
    LevelSettings s = MelonOf({{"seedsOnRadiuses", {8}}, {"angleAmplitude", 10}});
    s.speed = 30;
    s.henSpeed = -20;
    Start(s);
    Watermelon& melon = W(*this);
    int reversals = 0;
    for (int frame = 0; frame < 120; ++frame) {
        const float angle = melon.currentAngle, hen = melon.currentAngleHen, speed = melon.speed;
        Frames(1);
        EXPECT_LE(std::fabs(melon.currentAngle) + std::fabs(melon.currentAngleHen), 10.5f + 1e-4f) << frame;
        EXPECT_FLOAT_EQ(melon.seedHolder->localRotation, melon.currentAngle);
        if (melon.speed != speed) {
            ++reversals;
            EXPECT_NEAR(melon.currentAngle, angle, 1e-4f) << frame;
            EXPECT_NEAR(melon.currentAngleHen, hen, 1e-4f) << frame;
            EXPECT_EQ(melon.henSpeed > 0, melon.speed < 0) << "both turn together";
        }
    }
    EXPECT_GE(reversals, 2);
}

// A laser seed strikes nothing on this fruit; a miss neither shakes the slice nor lifts the camera
// for the revive offer.
TEST_F(LevelFixture, WatermelonLaserStrikesNothingAndMissesAreQuiet) {
    Start(MelonOf({{"seedsOnRadiuses", {8}}}));
    Make(*this, 4, Type::Laser);
    const int left = Fruit().goodSeedCounter;
    Peck(*this, 4);
    EXPECT_EQ(SeedAt(4).seedState, State::Eaten);
    EXPECT_EQ(EatenIn(*this, 0, 8), (std::set<int>{4}));
    EXPECT_EQ(Fruit().goodSeedCounter, left);
    Arrange({});
    PressSpace();
    Frames(2);
    EXPECT_EQ(Fruit().GetSeedHolder()->localPosition, engine::Vec3{});
}

TEST_F(LevelFixture, WatermelonReviveOfferKeepsTheCamera) {
    Arrive();
    AdsManager::GetInstance()->isVideoReady = true;
    Start(MelonOf({{"seedsOnRadiuses", {8}}}));
    Make(*this, 0, Type::Bad);
    for (size_t i = 1; i < 7; ++i) Peck(*this, i);
    Peck(*this, 0);
    Frames(60);
    ASSERT_TRUE(HudOf().revive->IsActiveSelf());
    EXPECT_EQ(CameraBehavior::Instance()->StateOffset(), engine::Vec3{});
}

// A wrong watermelon section names the level and the field, and the level plays the default cob;
// among them the sections whose layout could never end.
TEST(WatermelonData, WrongSectionsAreRefused) {
    struct Case {
        const char* section;
        const char* field;
    };
    const Case cases[] = {
        {R"({"seedsOnRadiuses": [8], "goodSeedsColors": ["#FF0000"]})", "watermelon.goodSeedsColors"},
        {R"({"seedsOnRadiuses": [8], "badSeedsColors": ["#000000", "dark"]})", "watermelon.badSeedsColors"},
        {R"({"seedsOnRadiuses": [8], "bombsOnRadiuses": [1], "colorSeedsAmount": [1]})",
         "watermelon.colorSeedsAmount"},
        {R"({"seedsOnRadiuses": [8, 8, 8, 8], "seedHeight": 0.25})", "watermelon.seedHeight"},
        {R"({"seedsOnRadiuses": [8], "angleAmplitude": 0})", "watermelon.angleAmplitude"},
        {R"({"seedsOnRadiuses": [8, 8], "laserSeedsAmount": [0, 1, 0]})", "watermelon.laserSeedsAmount"},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        const std::string text =
            std::string(R"({"levels": [{"fruit": "Watermelon", "seedsAmount": 10, "watermelon": )") + c.section + "}]}";
        const auto levels = ParseLevels(text, "block02.json", 1);
        EXPECT_EQ(levels[0].fruitType, FruitType::Corn) << c.section;
        EXPECT_TRUE(log.Contains("block02.json: level 0: field '" + std::string(c.field) + "'")) << c.section;
    }
    engine::LogCapture log;
    const auto levels = ParseLevels(R"({"levels": [{"fruit": "Watermelon", "seedsAmount": 10, "watermelon":
        {"seedsOnRadiuses": [12, 10], "bombsOnRadiuses": [1, 0], "colorSeedsAmount": [1, 1],
         "goodSeedsColors": ["#FF5A6A", "#E03E52"]}}]})", "b", 1);
    EXPECT_EQ(levels[0].fruitType, FruitType::Watermelon);
    EXPECT_TRUE(log.Lines().empty());
}

// The shipped watermelon levels (40 ... 59) load clean and ramp: never fewer rows or seeds than
// the level before, and star times that leave room between two and three stars.
TEST(WatermelonData, ShippedLevelsRamp) {
    engine::LogCapture log;
    const auto levels = LoadLevels(std::string(GRIBBLET_SOURCE_DIR) + "/content/levels/levels.json", 260);
    for (const auto& line : log.Lines()) EXPECT_LT(line.level, engine::LogLevel::Warning) << line.text;
    size_t rows = 0;
    int seeds = 0;
    for (size_t i = 40; i < 60; ++i) {
        const LevelSettings& level = levels[i];
        ASSERT_EQ(level.fruitType, FruitType::Watermelon) << i;
        const auto& list = level.fruit.at("seedsOnRadiuses");
        int total = 0;
        for (const auto& n : list) total += n.get<int>();
        EXPECT_GE(list.size(), rows) << i;
        EXPECT_GE(total, seeds) << i;
        EXPECT_GT(level.timeFor2Stars, level.timeFor3Stars) << i;
        rows = list.size();
        seeds = total;
    }
    EXPECT_GT(rows, levels[40].fruit.at("seedsOnRadiuses").size());
}
