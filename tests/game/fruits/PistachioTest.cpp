#include <map>
#include <set>

#include "../level/LevelFixture.h"
#include "engine/core/Log.h"
#include "engine/skeleton/SkeletonLoader.h"
#include "game/fruits/HazelnutSeed.h"
#include "game/fruits/Pistachio.h"
#include "game/fruits/PistachioSeed.h"
#include "game/level/LevelData.h"
#include "game/level/Parts.h"

using namespace game;
using Type = Seed::SeedType;
using State = Seed::SeedState;

namespace {
LevelSettings Nuts(int seeds, int bad = 0, float speed = 0) {
    LevelSettings s = LevelFixture::Cob(seeds, bad);
    s.fruitType = FruitType::Pistachio;
    s.speed = speed;
    return s;
}

PistachioSeed& Nut(Seed& seed) { return dynamic_cast<PistachioSeed&>(seed); }

std::string Playing(PistachioSeed& nut) {
    engine::SkeletonPlayer* player = SkeletonOf(nut.body);
    return player != nullptr ? std::string(player->Current(0).AnimationName()) : "";
}

// A quick shell cycle of the seed's own: on a still fruit a good nut's own cycle takes minutes.
void QuickCycle(LevelFixture& t, PistachioSeed& nut, bool openedOnStart) {
    t.Fruit().StartSequence(PistachioSeed::OpenCloseSequence(&nut, openedOnStart, 0.3f, 0.3f));
}

bool UntilPlaying(LevelFixture& t, PistachioSeed& nut, const char* animation) {
    for (int i = 0; i < 6 * 60; ++i) {
        if (Playing(nut) == animation) return true;
        t.Frames(1);
    }
    return false;
}
} // namespace

TEST_F(LevelFixture, ClosedShellFailsThePeckEvenOnAGoodNut) {
    Start(Nuts(12));
    PistachioSeed& nut = Nut(SeedAt(4));
    nut.isOpened = false;
    TurnToBeak(nut);
    const int left = Fruit().goodSeedCounter;
    PressSpace();
    EXPECT_TRUE(Play().IsPaused()) << "the attempt is over";
    EXPECT_EQ(nut.seedState, State::Default);
    EXPECT_EQ(Fruit().goodSeedCounter, left);
    EXPECT_TRUE(UntilResults());
    EXPECT_TRUE(Play().result.failed);
}

// A shell counts as open or shut only once its movement has finished.
TEST_F(LevelFixture, OpeningShellIsStillShutAndClosingOneStillOpen) {
    const struct {
        bool openedOnStart;
        const char* moving;
        bool fails;
    } cases[] = {{false, "open", true}, {true, "close", false}};
    for (const auto& c : cases) {
        Start(Nuts(12));
        PistachioSeed& nut = Nut(SeedAt(4));
        QuickCycle(*this, nut, c.openedOnStart);
        ASSERT_TRUE(UntilPlaying(*this, nut, c.moving)) << c.moving;
        EXPECT_EQ(nut.IsOpened(), c.openedOnStart);
        TurnToBeak(nut);
        const int left = Fruit().goodSeedCounter;
        PressSpace();
        EXPECT_EQ(Play().IsPaused(), c.fails) << c.moving;
        EXPECT_EQ(Fruit().goodSeedCounter, c.fails ? left : left - 1) << c.moving;
        world->LoadScene("Scene1");
        Frames(2);
    }
}

// At 30 degrees a second a turn takes 12 s: a good nut rests 2.4 to 6 s in each pose, a bad one
// always 4.66 s. A fruit turning the other way keeps the same pace.
TEST_F(LevelFixture, ShellPosesLastByTheFruitsTurn) {
    for (float speed : {30.0f, -30.0f}) {
        LevelSettings s = Nuts(12, 3, speed);
        Start(s);
        Fruit().StopSequence(Fruit().wormSequence); // a worm holds its shell open
        std::map<PistachioSeed*, std::pair<std::string, float>> since;
        std::vector<float> good, bad;
        float now = 0;
        for (int frame = 0; frame < 15 * 60; ++frame) {
            for (const auto& ref : Fruit().seeds) {
                PistachioSeed& nut = Nut(*ref);
                if (nut.seedState != State::Default) continue;
                const std::string playing = Playing(nut);
                auto& [last, start] = since[&nut];
                if (playing != last) {
                    const bool wasIdle = last == "open_idle" || last == "close_idle";
                    if (wasIdle && start > 0) (nut.seedType == Type::Bad ? bad : good).push_back(now - start);
                    last = playing;
                    start = now;
                }
            }
            Frames(1);
            now += 1.0f / 60;
        }
        ASSERT_FALSE(good.empty());
        ASSERT_FALSE(bad.empty());
        for (float pose : good) {
            EXPECT_GE(pose, 2.4f - 0.04f) << speed;
            EXPECT_LE(pose, 6.0f + 0.04f) << speed;
        }
        for (float pose : bad) EXPECT_NEAR(pose, 4.66f, 0.04f) << speed;
        world->LoadScene("Scene1");
        Frames(2);
    }
}

// The bomb cracks its four neighbours where they sit: good ones count, an eaten one cracks but does
// not count, one already cracking is not cracked again.
TEST_F(LevelFixture, PistachioBombCracksNeighboursInPlace) {
    Start(Nuts(12));
    Seed& bomb = SeedAt(6);
    bomb.InitType(Type::Bomb);
    Fruit().goodSeedCounter = 11;
    Nut(SeedAt(7)).seedState = State::Eaten;
    Fruit().goodSeedCounter -= 1;
    Nut(SeedAt(4)).Explode();
    Fruit().goodSeedCounter -= 1;
    const std::string before = Playing(Nut(SeedAt(4)));
    ASSERT_EQ(before.rfind("disappear", 0), 0u);
    engine::SkeletonPlayer* cracked = SkeletonOf(Nut(SeedAt(4)).body);
    Frames(4);
    Nut(bomb).isOpened = true;
    TurnToBeak(bomb);
    const engine::Vec3 at = Nut(SeedAt(8)).body->GetPosition();
    PressSpace();
    EXPECT_EQ(Fruit().goodSeedCounter, 9 - 2) << "8 and 5 count; 7 was eaten, 4 was cracked";
    for (size_t i : {4, 5, 7, 8}) {
        EXPECT_EQ(SeedAt(i).seedState, State::Eaten) << i;
        EXPECT_EQ(Playing(Nut(SeedAt(i))).rfind("disappear", 0), 0u) << i;
    }
    EXPECT_GT(cracked->Current(0).TrackTime(), 3.5f / 60) << "its first crack plays on, not restarted";
    EXPECT_EQ(SeedAt(3).seedState, State::Default);
    EXPECT_EQ(SeedAt(9).seedState, State::Default);
    Frames(2);
    EXPECT_LT(engine::Vec2::Distance(Nut(SeedAt(8)).body->GetPosition().XY(), at.XY()), 0.01f) << "nothing flies";
}

// Bombs and lasers here force no bad seeds beside them, whatever the layout.
TEST_F(LevelFixture, PistachioGetsNoBadNeighbours) {
    Arrive();
    LevelSettings s = Nuts(16);
    s.bombsAmount = 2;
    s.speed = 30;
    s.gameplayChangingSeedType = GameplayChangingSeedType::GCST_UFO;
    s.fruit = {{"laserSeedsAmount", 1}};
    for (int second = 0; second < 60; second += 7) {
        FixLayoutClockSecond(second);
        Level* fruit = Gameplay::CreateFruit(s);
        EXPECT_TRUE(fruit->badSeeds.empty()) << second;
        world->Destroy(fruit->GetNode());
    }
}

// A shell closing on its way shut lets no worm out; a worm that is out keeps its shell open, and
// the shell goes on opening and closing once the worm has gone.
TEST_F(LevelFixture, ShellWaitsForItsWorm) {
    Start(Nuts(12));
    PistachioSeed& nut = Nut(SeedAt(3));
    Fruit().StopSequence(Fruit().wormSequence); // the worms here are the test's own
    nut.InitType(Type::Bad);
    QuickCycle(*this, nut, true);
    ASSERT_TRUE(UntilPlaying(*this, nut, "close"));
    EXPECT_TRUE(nut.IsOpened());
    nut.WormGetOut();
    EXPECT_EQ(nut.seedState, State::Default) << "no worm out of a closing shell";
    ASSERT_TRUE(UntilPlaying(*this, nut, "open_idle"));
    nut.WormGetOut();
    ASSERT_EQ(nut.seedState, State::Worm);
    int frames = 0;
    for (; nut.seedState == State::Worm && frames < 6 * 60; ++frames) {
        ASSERT_EQ(Playing(nut), "open_idle") << "the shell holds open for the worm, frame " << frames;
        Frames(1);
    }
    EXPECT_GT(frames, int(4.66f * 60)) << "the worm outstayed the shell's pose";
    EXPECT_EQ(nut.seedState, State::Default) << "the worm went back";
    bool moved = false;
    for (int i = 0; i < 8 * 60 && !moved; ++i) {
        Frames(1);
        moved = Playing(nut) == "close";
    }
    EXPECT_TRUE(moved) << "the cycle goes on";
}

TEST(PistachioData, StillShellsAreRefused) {
    struct Case {
        const char* entry;
        bool refused;
    };
    const Case cases[] = {
        {R"({"fruit": "Pistachio", "seedsAmount": 10, "speed": 0})", true},
        {R"({"fruit": "Pistachio", "seedsAmount": 10, "speed": 0.5})", true},
        {R"({"fruit": "Pistachio", "seedsAmount": 10, "speed": -30})", false},
        {R"({"fruit": "Pistachio", "seedsAmount": 10, "pistachio": {"laserSeedsAmount": -1}})", true},
        {R"({"fruit": "Hazelnut", "seedsAmount": 10, "speed": 0, "hazelnut": {"seedsOnRadiuses": [6, 4]}})", true},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        const auto levels = ParseLevels(std::string(R"({"levels": [)") + c.entry + "]}", "p.json", 1);
        EXPECT_EQ(levels[0].fruitType == FruitType::Corn, c.refused) << c.entry;
        EXPECT_EQ(log.Contains("p.json: level 0: field '"), c.refused) << c.entry;
    }
}

// The hazelnut's seed: smaller, and spent when its body is taken.
TEST_F(LevelFixture, HazelnutSeedHandsOverItsBody) {
    Arrive();
    engine::Node* node = world->Instantiate(*world->LoadTemplate("HazelnutSeed"), nullptr);
    auto* seed = node->GetComponent<HazelnutSeed>();
    ASSERT_NE(seed, nullptr);
    EXPECT_FLOAT_EQ(seed->GetRadius(), 0.3f);
    EXPECT_EQ(seed->TakeSeed(), seed->body.Get());
    EXPECT_EQ(seed->seedState, State::Eaten);
}

// Every skin a shelled seed asks for by its type is in the shells' rigs, with its own kernel.
TEST(ShellRigs, EverySkinTheSeedsAskForIsThere) {
    const Type types[] = {Type::Good, Type::Bad, Type::Bomb, Type::Color, Type::UFO, Type::Freeze, Type::Fire};
    for (const char* rig : {"pistachio_seed", "hazelnut_seed", "almond_seed"}) {
        const engine::SkeletonLoadResult loaded =
            engine::LoadSkeletonFile(std::string(GRIBBLET_SOURCE_DIR) + "/content/rigs/" + rig + ".json");
        ASSERT_TRUE(loaded.Ok()) << loaded.error;
        std::set<std::string> skins;
        for (const auto& skin : loaded.data->skins) skins.insert(skin.name);
        for (Type type : types) EXPECT_EQ(skins.count(PistachioSeed::SkinFor(type)), 1u) << rig << " " << SeedTypeName(type);
    }
}

// A peck that hits nothing shakes the berry, as it does the cob, but not the nut fruits.
TEST_F(LevelFixture, OnlyTheBerryShakesOnAMiss) {
    for (FruitType type : {FruitType::Blackberry, FruitType::Pistachio, FruitType::Almond, FruitType::Hazelnut}) {
        LevelSettings s = Nuts(12);
        s.fruitType = type;
        if (type == FruitType::Hazelnut) s.fruit = {{"seedsOnRadiuses", {8, 4}}};
        Start(s);
        Arrange({});
        PressSpace();
        Frames(2);
        const engine::Vec3 shift = Fruit().GetSeedHolder()->localPosition;
        EXPECT_EQ(shift.x != 0 || shift.y != 0, type == FruitType::Blackberry) << FruitTypeName(type);
        EXPECT_FALSE(Play().IsPaused());
        world->LoadScene("Scene1");
        Frames(2);
    }
}
