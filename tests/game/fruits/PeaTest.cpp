#include "../level/LevelFixture.h"
#include "engine/core/Log.h"
#include "game/fruits/Pea.h"
#include "game/level/Insect.h"
#include "game/level/LevelData.h"

using namespace game;
using Type = Seed::SeedType;
using State = Seed::SeedState;
using engine::Vec3;

namespace {
// Three straight pods round a square, way order counter-clockwise:
// bottom (-1,-1.5)->(1,-1.5), right (1.5,-1)->(1.5,1), top (1,1.5)->(-1,1.5); each 2 long.
// Gaps: 0.7071 after the bottom and after the right pod; the closing gap is 3 long.
const nlohmann::json squarePods = {{{-1, -1.5}, {1, -1.5}}, {{1.5, -1}, {1.5, 1}}, {{1, 1.5}, {-1, 1.5}}};

LevelSettings PeaLevel(int seeds, nlohmann::json pods = squarePods, float peaSpeed = 0, float henSpeed = 0) {
    LevelSettings s = LevelFixture::Cob(seeds);
    s.fruitType = FruitType::Pea;
    s.henSpeed = henSpeed;
    s.fruit = {{"pods", std::move(pods)}, {"peaSpeed", peaSpeed}};
    return s;
}

void ExpectAt(Vec3 got, Vec3 want, float tolerance = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
}

PeaSeed& PeaAt(Level& fruit, size_t i) { return static_cast<PeaSeed&>(*fruit.seeds.at(i)); }
} // namespace

// Ten seeds on three pods: three peas a pod, in pod order, filling each pod end to end.
TEST_F(LevelFixture, PeasFillTheirPodsInOrder) {
    Pea& pea = static_cast<Pea&>(*Start(PeaLevel(10)));
    ASSERT_EQ(pea.seeds.size(), 9u) << "the tenth layout index has no pea";
    ASSERT_EQ(pea.mobileSeedsOnPods.size(), 3u);
    for (size_t p = 0; p < 3; ++p) {
        float filled = 0, last = 0;
        for (size_t k = 0; k < 3; ++k) {
            PeaSeed& seed = PeaAt(pea, p * 3 + k);
            EXPECT_EQ(seed.podNumber, int(p));
            EXPECT_EQ(pea.mobileSeedsOnPods[p][k].Get(), &seed);
            EXPECT_GT(seed.positionInPea, last) << "in order along the pod";
            last = seed.positionInPea;
            filled += seed.Owner().localScale.x * 2 * seed.GetRadius();
        }
        EXPECT_NEAR(filled, 2, 1e-3f) << "pod " << p;
    }
    int good = 0;
    for (const auto& s : pea.seeds) good += s->seedType == Type::Good;
    EXPECT_EQ(pea.goodSeedCounter, good);
    EXPECT_EQ(pea.goodSeedsOnStart, good);
}

TEST_F(LevelFixture, TheWayRunsThroughThePodsAndTheirGaps) {
    Pea& pea = static_cast<Pea&>(*Start(PeaLevel(6)));
    const float gap = std::sqrt(0.5f);
    EXPECT_NEAR(pea.henWayLength, 6 + 2 * gap + 3, 1e-3f);
    ASSERT_EQ(pea.podStarts.size(), 3u);
    EXPECT_NEAR(pea.podStarts[1], 2 + gap, 1e-3f);
    EXPECT_NEAR(pea.podEnds[2], 6 + 2 * gap, 1e-3f);
    const Vec3 o = pea.GetNode()->GetPosition();
    struct Case {
        float d;
        Vec3 at;
    };
    const Case cases[] = {
        {1, {0, -1.5f}},                          // on the bottom pod
        {2 + gap * 0.2f, {1, -1.5f}},             // first quarter of a gap: still at the pod's end
        {2 + gap * 0.5f, {1.25f, -1.25f}},        // crossing, in the middle
        {2 + gap * 0.6f, {1.35f, -1.15f}},        // at double speed: 0.7 of the way across
        {2 + gap * 0.8f, {1.5f, -1}},             // last quarter: already at the next start
        {6 + 2 * gap + 1.5f, {-1, 0}},            // half across the closing gap
    };
    for (const Case& c : cases) ExpectAt(pea.GetPositionOnHenWay(c.d), o + c.at);
    ExpectAt(pea.GetPositionOnHenWay(-0.1f), {0, 0});
    ExpectAt(pea.GetPositionOnHenWay(pea.henWayLength + 0.1f), {0, 0});
    // Headings: up is 0, so running towards +x is -90; a gap turns the shorter way, on its
    // own (unreshaped) share.
    EXPECT_NEAR(pea.GetRotationOnHenWay(1), -90, 1e-2f);
    EXPECT_NEAR(pea.GetRotationOnHenWay(3.5f), 0, 1e-2f);
    EXPECT_NEAR(pea.GetRotationOnHenWay(2 + gap * 0.5f), -45, 1e-2f);
    EXPECT_NEAR(pea.GetRotationOnHenWay(4 + gap * 1.25f), 22.5f, 1e-2f);
}

// The bird lands where the way comes closest to it (the bottom) and then walks the way backwards;
// on reaching a gap it waits a quarter of the gap's time on each side.
TEST_F(LevelFixture, TheBirdWalksTheWayBackwardsAndWaitsAtGaps) {
    Pea& pea = static_cast<Pea&>(*Start(PeaLevel(6, squarePods, 0, 1)));
    const Vec3 o = pea.GetNode()->GetPosition();
    EXPECT_LT(pea.henHolder->GetPosition().y, o.y - 1.4f) << "on the bottom pod";
    const float gap = std::sqrt(0.5f);
    pea.currentHenholderPositionOnWay = pea.podStarts[1] + 0.05f; // just on the right pod
    Frames(3);
    ExpectAt(pea.henHolder->GetPosition(), o + Vec3{1.5f, -1}); // waits at the right pod's start
    EXPECT_NEAR(pea.henHolder->GetRotation(), 90, 0.5f) << "the bird stands across the way";
    const int quarter = int(gap / 4 * 60);
    Frames(quarter - 4); // still in the gap's last quarter
    ExpectAt(pea.henHolder->GetPosition(), o + Vec3{1.5f, -1});
    Frames(12); // now crossing
    const Vec3 p = pea.henHolder->GetPosition() - o;
    EXPECT_LT(p.x, 1.49f);
    EXPECT_GT(p.x, 1.01f);
    // Past distance 0 the bird goes on from the end of the closing gap.
    pea.currentHenholderPositionOnWay = 0.01f;
    Frames(2);
    EXPECT_NEAR(pea.currentHenholderPositionOnWay, pea.henWayLength + 0.01f - 2.0f / 60, 1e-3f);
}

// Two peas left on a pod roll at each other: the forward one needs two contacts to turn, the
// backward one turns at once; both bounce off the pod's ends and never leave it or overlap.
TEST_F(LevelFixture, PeasBounceOffEachOtherAndThePodEnds) {
    Pea& pea = static_cast<Pea&>(*Start(PeaLevel(4, {{{-2, 0}, {2, 0}}}, 1.5f)));
    PeaSeed& a = PeaAt(pea, 0);
    PeaSeed& b = PeaAt(pea, 3);
    PeaAt(pea, 1).seedState = State::Eaten;
    PeaAt(pea, 2).seedState = State::Eaten;
    for (PeaSeed* s : {&PeaAt(pea, 1), &PeaAt(pea, 2)}) s->Owner().SetActive(false);
    a.movementDirection = 1;
    b.movementDirection = -1;
    const float r = PeaSeed::radius;
    const float ea = r * a.Owner().localScale.x / 4, eb = r * b.Owner().localScale.x / 4;
    std::vector<int> aTurns{1}, bTurns{-1};
    bool aBounced = false, bBounced = false;
    for (int frame = 0; frame < 600; ++frame) {
        const float before = b.Owner().localRotation;
        const float bx = b.Owner().GetPosition().x;
        Frames(1);
        if (a.movementDirection != aTurns.back()) aTurns.push_back(a.movementDirection);
        if (b.movementDirection != bTurns.back()) bTurns.push_back(b.movementDirection);
        ASSERT_GE(a.positionInPea, ea - 1e-5f);
        ASSERT_LE(b.positionInPea, 1 - eb + 1e-5f);
        const float apart = engine::Vec2::Distance(a.Owner().GetPosition().XY(), b.Owner().GetPosition().XY());
        ASSERT_GT(apart, r * (a.Owner().localScale.x + b.Owner().localScale.x) - 1.5f / 60 - 1e-4f) << frame;
        // A bounce: after turning back, set exactly to the end margin and sent the other way.
        const bool aBack = std::find(aTurns.begin(), aTurns.end(), -1) != aTurns.end();
        const bool bForward = std::find(bTurns.begin(), bTurns.end(), 0) != bTurns.end();
        aBounced = aBounced || (aBack && a.movementDirection == 1 && std::fabs(a.positionInPea - ea) < 1e-4f);
        bBounced = bBounced || (bForward && b.movementDirection == -1 && std::fabs(b.positionInPea - (1 - eb)) < 1e-4f);
        const float moved = b.Owner().GetPosition().x - bx;
        if (std::fabs(moved) > 1e-3f && b.positionInPea > eb + 1e-4f && b.positionInPea < 1 - eb - 1e-4f) {
            // Rolling towards +x turns the pea clockwise by its travel over its rim.
            const float turn = std::fabs(moved) * 360 / (2 * engine::kPi * r * b.Owner().localScale.x);
            EXPECT_NEAR(b.Owner().localRotation - before, moved > 0 ? -turn : turn, 0.05f);
        }
    }
    ASSERT_GE(aTurns.size(), 3u);
    EXPECT_EQ(aTurns[1], 0) << "forward at 1: the first contact only steps it down";
    EXPECT_EQ(aTurns[2], -1);
    EXPECT_EQ(bTurns[1], 0) << "from -1 one step is already forward";
    EXPECT_TRUE(aBounced && bBounced);
}

// Small peas rolling fast move further in a frame than they are wide; still they never pass
// through each other nor leave the pod.
TEST_F(LevelFixture, FastSmallPeasKeepTheirOrder) {
    Pea& pea = static_cast<Pea&>(*Start(PeaLevel(20, {{{-2, 0}, {2, 0}}}, 50)));
    std::vector<PeaSeed*> left;
    for (size_t i = 0; i < 20; ++i) {
        if (i % 6 == 0 || i == 19) {
            left.push_back(&PeaAt(pea, i));
            left.back()->movementDirection = left.size() % 2 == 0 ? -1 : 1;
        } else {
            PeaAt(pea, i).seedState = State::Eaten;
        }
    }
    for (int frame = 0; frame < 600; ++frame) {
        Frames(1);
        for (size_t k = 0; k < left.size(); ++k) {
            ASSERT_GE(left[k]->positionInPea, 0) << frame;
            ASSERT_LE(left[k]->positionInPea, 1) << frame;
            if (k > 0) {
                ASSERT_LT(left[k - 1]->positionInPea, left[k]->positionInPea) << "frame " << frame;
            }
        }
    }
}

// A bomb does not roll, but the peas bounce off it.
TEST_F(LevelFixture, PeasBounceOffABombThatStaysPut) {
    Pea& pea = static_cast<Pea&>(*Start(PeaLevel(4, {{{-2, 0}, {2, 0}}}, 1.5f)));
    PeaSeed& bomb = PeaAt(pea, 1);
    bomb.InitType(Type::Bomb);
    PeaAt(pea, 2).seedState = State::Eaten;
    PeaSeed& b = PeaAt(pea, 3);
    b.movementDirection = -1;
    const Vec3 at = bomb.Owner().GetPosition();
    float closest = 10;
    for (int frame = 0; frame < 240; ++frame) {
        Frames(1);
        ExpectAt(bomb.Owner().GetPosition(), at);
        closest = std::min(closest, b.Owner().GetPosition().x - at.x);
    }
    const float touching = PeaSeed::radius * (bomb.Owner().localScale.x + b.Owner().localScale.x);
    EXPECT_LT(closest, touching + 0.05f) << "it came up to the bomb";
    EXPECT_GT(closest, touching - 0.05f) << "and went back";
}

// Neighbours are by list order: a bomb on pod 1's first pea takes pod 0's last two peas.
TEST_F(LevelFixture, PeaBombTakesListNeighboursAcrossPods) {
    Pea& pea = static_cast<Pea&>(*Start(PeaLevel(6, {squarePods[0], squarePods[1]})));
    for (size_t i = 0; i < pea.seeds.size(); ++i) {
        if (i != 3) pea.seeds[i]->InitType(Type::Good);
    }
    pea.goodSeedCounter = 5;
    Seed& bomb = PeaAt(pea, 3);
    bomb.InitType(Type::Bomb);
    Play().SeedPecked(&bomb);
    const State want[] = {State::Default, State::Eaten, State::Eaten, State::Eaten, State::Eaten, State::Eaten};
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(PeaAt(pea, i).seedState, want[i]) << i;
    EXPECT_EQ(pea.goodSeedCounter, 1);
    Frames(1);
    EXPECT_EQ(pea.mobileSeedsOnPods[0].size(), 1u) << "eaten peas leave their pod's moving list";
    EXPECT_TRUE(pea.mobileSeedsOnPods[1].empty());
}

// A peck at nothing on the pods is quiet: no shake of the peas.
TEST_F(LevelFixture, MissingAPeaDoesNotShakeThePods) {
    Pea& pea = static_cast<Pea&>(*Start(PeaLevel(6)));
    for (const auto& seed : pea.seeds) seed->seedState = State::Eaten; // nothing left in reach
    Frames(1);
    ASSERT_EQ(Play().SeedInReach(), nullptr);
    PressSpace();
    for (int i = 0; i < 4; ++i) {
        Frames(1);
        ExpectAt(pea.center->localPosition, {0, 0}, 1e-6f);
    }
    EXPECT_FALSE(Play().IsPaused());
}

// The insect comes down half-way along the way and walks it the other way round.
TEST_F(LevelFixture, TheInsectWalksTheWayAgainstTheBird) {
    LevelSettings s = PeaLevel(6, squarePods, 0, 1);
    s.insectPresent = true;
    Pea& pea = static_cast<Pea&>(*Start(s));
    ASSERT_NE(pea.GetInsect(), nullptr);
    const float insectBefore = pea.currentInsectPositionOnWay, henBefore = pea.currentHenholderPositionOnWay;
    Frames(30);
    EXPECT_NEAR(pea.currentInsectPositionOnWay - insectBefore, 0.5f, 1e-3f);
    EXPECT_NEAR(henBefore - pea.currentHenholderPositionOnWay, 0.5f, 1e-3f);
    ExpectAt(pea.GetInsect()->Owner().GetPosition(), pea.GetPositionOnHenWay(pea.currentInsectPositionOnWay));
}

// A worm leans out of its pea across the pod, whichever way the pea has rolled.
TEST_F(LevelFixture, AWormComesOutAcrossThePod) {
    LevelSettings s = PeaLevel(6, squarePods, 1);
    s.badSeedsAmount = 1;
    Pea& pea = static_cast<Pea&>(*Start(s));
    PeaSeed* bad = nullptr;
    for (size_t i = 0; i < pea.seeds.size(); ++i) {
        if (PeaAt(pea, i).seedType == Type::Bad) bad = &PeaAt(pea, i);
    }
    ASSERT_NE(bad, nullptr);
    for (int i = 0; i < 400 && bad->seedState != State::Worm; ++i) Frames(1);
    ASSERT_EQ(bad->seedState, State::Worm);
    const float heading = pea.pods[size_t(bad->podNumber)]->WorldHeadingAt(bad->positionInPea);
    EXPECT_NEAR(std::remainder(bad->worm->GetParent()->GetRotation() - (heading + 180), 360.0f), 0, 1e-2f);
    const Vec3 before = bad->Owner().GetPosition();
    Frames(10);
    ExpectAt(bad->Owner().GetPosition(), before); // a pea with its worm out stays put
}

// Pods that cannot be laid out are refused at load, by level and field, and the level plays
// the default cob.
TEST(PeaLevelData, BadPodsAreRefused) {
    struct Case {
        const char* entry;
        const char* field;
    };
    const Case cases[] = {
        {R"({"fruit": "Pea", "seedsAmount": 10, "pea": {"pods": []}})", "field 'pea.pods'"},
        {R"({"fruit": "Pea", "seedsAmount": 10, "pea": {"pods": [[[0, 0], [1, 0]], [[0, 0]]]}})",
         "field 'pea.pods[1]'"},
        {R"({"fruit": "Pea", "seedsAmount": 10, "pea": {"pods": [[[0, 0], [1e9, 0]]]}})", "field 'pea.pods[0][1]'"},
        {R"({"fruit": "Pea", "seedsAmount": 10, "pea": {"pods": [[[0, 0], ["a", 0]]]}})", "field 'pea.pods[0][1]'"},
        {R"({"fruit": "Pea", "seedsAmount": 10, "pea": {"pods": [[[0, 0], [0.1, 0], [0, 0.1]]]}})",
         "field 'pea.pods[0]'"},
        {R"({"fruit": "Pea", "seedsAmount": 10, "pea": {"peaSpeed": -1}})", "field 'pea.peaSpeed'"},
        {R"({"fruit": "Pea", "seedsAmount": 2, "pea": {"pods": [[[0, 0], [1, 0]], [[2, 0], [3, 0]],
             [[4, 0], [5, 0]]]}})", "field 'seedsAmount'"},
        {R"({"fruit": "Pea", "seedsAmount": 2})", "field 'seedsAmount'"},
        {R"({"fruit": "Pea", "seedsAmount": 5000})", "field 'seedsAmount'"},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        const std::string text = std::string(R"({"levels": [{"fruit": "Corn", "seedsAmount": 30}, )") + c.entry + "]}";
        const auto levels = ParseLevels(text, "block03.json", 2);
        EXPECT_TRUE(log.Contains("block03.json: level 1")) << c.entry;
        EXPECT_TRUE(log.Contains(c.field)) << c.entry;
        EXPECT_EQ(levels[1].fruitType, FruitType::Corn) << c.entry;
    }
    engine::LogCapture log;
    const auto good = ParseLevels(R"({"levels": [{"fruit": "Pea", "seedsAmount": 3}]})", "ok.json", 1);
    EXPECT_EQ(good[0].fruitType, FruitType::Pea) << "the default pods serve when none are given";
}
