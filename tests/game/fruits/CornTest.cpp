/*
 * Checks the cob's random layout and what its bombs and lasers do to neighbouring seeds. The
 * layout tests create fruits directly with a fixed clock second, which decides the layout, and
 * then inspect types, widths and positions. The peck tests start a level, retype seeds and set
 * goodSeedCounter to match before pecking. Where chance decides whom a laser strikes, a loop over
 * several generator seeds compares the win with the seeds really struck.
 */
#include <set>

#include "../level/LevelFixture.h"
#include "game/fruits/Corn.h"
#include "engine/core/Random.h"

using namespace game;
using Type = Seed::SeedType;
using State = Seed::SeedState;

namespace {
// Bombs and bad seeds have settings of their own, while the laser and colour counts travel in the
// table of fruit-specific values.
LevelSettings CornWith(int seeds, int bombs, int lasers, int colours, int bad = 0) {
    LevelSettings s = LevelFixture::Cob(seeds, bad);
    s.bombsAmount = bombs;
    s.fruit = {{"laserSeedsAmount", lasers}, {"colorSeedsAmount", colours}};
    return s;
}

// The second must be fixed before the fruit is created, since the layout is drawn during creation.
Corn* Make(const LevelSettings& s, int second) {
    FixLayoutClockSecond(second);
    return static_cast<Corn*>(Gameplay::CreateFruit(s));
}

// Keeps the seeds' order, so comparing two results compares whole layouts and not just the number
// of each type.
std::vector<Type> Types(const Level& fruit) {
    std::vector<Type> types;
    for (const auto& s : fruit.seeds) types.push_back(s->seedType);
    return types;
}

bool Special(Type t) { return t == Type::Bomb || t == Type::Laser || t == Type::Color; }
} // namespace

TEST(CornNearness, OnlyTheTwoFormsAreTried) {
    struct Case {
        int e, c;
        bool near;
    };
    // The expected values fit a gap of at most 3, taken either directly or after adding the seed
    // count to the first index: 5 and 8 are 3 apart, and 0 and 11 are 0 + 12 - 11 = 1 apart.
    // Nothing is added to the second index, so 11 and 0 are not near and the order of the
    // arguments matters.
    const Case cases[] = {{11, 0, false}, {0, 11, true}, {5, 8, true}, {5, 9, false},
                          {-1, 2, true},  {-1, 3, false}, {-1, 8, true}, {-1, 7, false}};
    for (const Case& c : cases) EXPECT_EQ(Corn::IsNear(c.e, c.c, 12), c.near) << c.e << " vs " << c.c;
}

// With eight seeds and no special seed only index 3 keeps clear of -1: one special at most.
TEST_F(LevelFixture, SmallCobGetsAtMostOneSpecialSeedAtIndexThree) {
    Arrive();
    // With eight seeds, -1 is near 0 to 2 directly and near 4 to 7 through -1 + 8 - i, which
    // leaves index 3. Trying all 60 seconds covers every second the clock can show.
    for (int second = 0; second < 60; ++second) {
        Corn* corn = Make(CornWith(8, 2, 2, 2), second);
        int specials = 0;
        for (size_t i = 0; i < corn->seeds.size(); ++i) {
            if (!Special(corn->seeds[i]->seedType)) continue;
            ++specials;
            EXPECT_EQ(i, 3u) << "second " << second;
        }
        EXPECT_LE(specials, 1) << "second " << second;
        world->Destroy(corn->GetNode());
    }
}

// Requests that cannot be met are met in part, and the layout still ends.
TEST_F(LevelFixture, ImpossibleRequestsGiveFewerSeeds) {
    Arrive();
    Corn* corn = Make(CornWith(12, 50, 50, 50, 50), 3);
    ASSERT_EQ(corn->seeds.size(), 12u);
    int bombs = 0, bad = 0, good = 0;
    for (Type t : Types(*corn)) {
        bombs += t == Type::Bomb ? 1 : 0;
        bad += t == Type::Bad ? 1 : 0;
        good += t == Type::Good ? 1 : 0;
    }
    EXPECT_GE(bombs, 1);
    EXPECT_LE(bombs, 2);
    // The list and both counters must follow what was placed, not what was asked for.
    EXPECT_EQ(int(corn->badSeeds.size()), bad);
    EXPECT_EQ(corn->goodSeedCounter, good);
    EXPECT_EQ(corn->goodSeedsOnStart, good);
}

TEST_F(LevelFixture, OneClockSecondOneLayout) {
    Arrive();
    const LevelSettings s = CornWith(24, 2, 1, 1, 6);
    Corn* a = Make(s, 17);
    Corn* b = Make(s, 17);
    Corn* c = Make(s, 18);
    EXPECT_EQ(Types(*a), Types(*b));
    EXPECT_EQ(a->angleSizes, b->angleSizes);
    // Only the widths are required to differ between two seconds.
    EXPECT_NE(a->angleSizes, c->angleSizes);
}

// Seeds fill the circle clockwise from the top, each as wide as its share.
TEST_F(LevelFixture, CobSeedsSitSideBySideOnTheCircle) {
    Arrive();
    LevelSettings s = CornWith(20, 2, 1, 0, 4);
    s.radius = 2;
    Corn* corn = Make(s, 40);
    float sum = 0;
    for (float w : corn->angleSizes) sum += w;
    std::set<float> specialWidths;
    EXPECT_NEAR(sum, 360, 1e-3f);
    // The first seed starts at the top, so its centre lies half its width further on.
    EXPECT_FLOAT_EQ(corn->angles[0], corn->angleSizes[0] / 2);
    for (size_t k = 0; k < corn->seeds.size(); ++k) {
        const engine::Node& node = corn->seeds[k]->Owner();
        const float a = corn->angles[k] * engine::kDegToRad;
        EXPECT_NEAR(node.localPosition.x, 2 * std::sin(a), 1e-4f) << k;
        EXPECT_NEAR(node.localPosition.y, 2 * std::cos(a), 1e-4f) << k;
        EXPECT_FLOAT_EQ(node.localRotation, -corn->angles[k]);
        // Eighteen degrees is the even share of 20 seeds, so a seed of just that width is scaled
        // by the radius, here 2.
        EXPECT_NEAR(node.localScale.x, 2 * corn->angleSizes[k] / 18, 1e-4f) << k;
        if (Special(corn->seeds[k]->seedType)) specialWidths.insert(corn->angleSizes[k]);
        if (k > 0) {
            // Centres of touching seeds are half of each width apart: 17 and 19 degrees wide gives
            // 18.
            const float between = (corn->angleSizes[k] + corn->angleSizes[k - 1]) / 2;
            EXPECT_NEAR(corn->angles[k] - corn->angles[k - 1], between, 1e-3f);
        }
    }
    // The set compares floats exactly, so a single entry means that every special width is the
    // very same value.
    EXPECT_EQ(specialWidths.size(), 1u) << "special seeds all take the same, unvaried share";
}

// A bomb reaches two steps each way; an eaten seed on the way uses up its step.
TEST_F(LevelFixture, BombReachesPastEatenSeedsButNoFurther) {
    Start(Cob(16));
    Seed& bomb = SeedAt(8);
    bomb.InitType(Type::Bomb);
    SeedAt(9).seedState = State::Eaten;
    // The bomb and the eaten seed 9 leave the count. Seed 6 is not taken off, which does not
    // matter because only the change from `left` is checked.
    Fruit().goodSeedCounter -= 2;
    SeedAt(6).InitType(Type::Bad); // reached, counted nothing
    const int left = Fruit().goodSeedCounter;
    TurnToBeak(bomb);
    PressSpace();
    EXPECT_EQ(SeedAt(10).seedState, State::Eaten);
    EXPECT_EQ(SeedAt(11).seedState, State::Default);
    EXPECT_EQ(SeedAt(7).seedState, State::Eaten);
    EXPECT_EQ(SeedAt(6).seedState, State::Eaten);
    EXPECT_EQ(SeedAt(5).seedState, State::Default);
    // Seeds 7 and 10 are the good ones hit.
    EXPECT_EQ(Fruit().goodSeedCounter, left - 2);
    EXPECT_FALSE(Play().IsPaused()) << "a bad seed caught in the blast does no harm";
}

TEST_F(LevelFixture, LaserStrikesWhatIsLeftUpToFive) {
    // There are only 11 other seeds, so 12 marks none as eaten and the limit of five decides; 3
    // leaves seeds 1 to 3.
    const std::pair<int, int> cases[] = {{12, 5}, {3, 3}, {0, 0}};
    for (const auto& [unmarked, struck] : cases) {
        Start(Cob(12));
        Seed& laser = SeedAt(0);
        laser.InitType(Type::Laser);
        // Everything but `unmarked` seeds (and the laser) is already eaten.
        for (size_t i = 1; i < 12; ++i) {
            if (int(i) > unmarked) SeedAt(i).seedState = State::Eaten;
        }
        const int targets = Fruit().LaserHuyak(&laser);
        EXPECT_EQ(targets, struck) << unmarked;
        int beams = 0;
        for (const auto& child : Fruit().GetSeedHolder()->GetChildren()) beams += child->name == "LaserBeam" ? 1 : 0;
        EXPECT_EQ(beams, targets);
        world->LoadScene("Scene1");
        Frames(2);
    }
}

// The last good seeds struck by a laser win at once, while the beams still show. The laser may
// strike itself instead of a seed, so several draws are tried: it wins exactly when both
// remaining good seeds are struck.
TEST_F(LevelFixture, LaserWinsBeforeItsBeamsFade) {
    int wins = 0;
    for (uint32_t draw = 1; draw <= 12; ++draw) {
        Start(Cob(6));
        Seed& laser = SeedAt(0);
        laser.InitType(Type::Laser);
        for (size_t i = 1; i < 4; ++i) {
            SeedAt(i).InitType(Type::Bad);
            SeedAt(i).seedState = State::Eaten;
        }
        Fruit().goodSeedCounter = 2; // seeds 4 and 5
        TurnToBeak(laser);
        // Set right before the peck, so that random numbers used while the level starts cannot
        // change the strike.
        engine::Random::InitState(draw);
        PressSpace();
        // Read without running a frame, so the win has to be registered within the peck itself.
        const bool bothStruck = SeedAt(4).seedState == State::Eaten && SeedAt(5).seedState == State::Eaten;
        EXPECT_EQ(Play().trimphSecond, bothStruck) << draw;
        if (bothStruck) {
            ++wins;
            EXPECT_TRUE(SeedAt(4).good->IsActiveSelf()) << "spent, but it shows until the beams fade";
            int beams = 0;
            for (const auto& child : Fruit().GetSeedHolder()->GetChildren()) beams += child->name == "LaserBeam";
            EXPECT_EQ(beams, 2);
            EXPECT_TRUE(UntilResults());
            EXPECT_FALSE(Play().result.failed);
        }
        world->LoadScene("Scene1");
        Frames(2);
    }
    // Without a single win among the draws, the checks inside the branch would never have run.
    EXPECT_GT(wins, 0);
}
