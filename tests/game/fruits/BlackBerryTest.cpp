#include "../level/LevelFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/fruits/BlackBerry.h"
#include "game/level/LevelData.h"

using namespace game;
using Type = Seed::SeedType;
using State = Seed::SeedState;

namespace {
LevelSettings Berry(int seeds, float speed = 0, float henSpeed = 0) {
    LevelSettings s = LevelFixture::Cob(seeds);
    s.fruitType = FruitType::Blackberry;
    s.speed = speed;
    s.henSpeed = henSpeed;
    return s;
}

int Count(const Level& fruit, Type type) {
    int n = 0;
    for (const auto& s : fruit.seeds) n += s->seedType == type ? 1 : 0;
    return n;
}
} // namespace

// Every seed that is not bad or special grows back; the specials keep their eaten look hidden.
TEST_F(LevelFixture, BerryLaysOutRespawnSeedsAndNoColourSeeds) {
    Arrive();
    LevelSettings s = Berry(20);
    s.badSeedsAmount = 4;
    s.bombsAmount = 1;
    s.tutorialType = TutorialType::TT_Bomb;
    s.gameplayChangingSeedType = GameplayChangingSeedType::GCST_Freeze;
    s.fruit = {{"laserSeedsAmount", 1}};
    auto* berry = static_cast<BlackBerry*>(Gameplay::CreateFruit(s));
    ASSERT_EQ(berry->seeds.size(), 20u);
    EXPECT_EQ(Count(*berry, Type::Good), 0);
    EXPECT_EQ(Count(*berry, Type::Color), 0);
    EXPECT_EQ(Count(*berry, Type::Freeze), 1);
    EXPECT_EQ(berry->goodSeedCounter, Count(*berry, Type::Respawn));
    EXPECT_EQ(berry->goodSeedsOnStart, berry->goodSeedCounter);
    EXPECT_EQ(int(berry->badSeeds.size()), Count(*berry, Type::Bad));
    for (const auto& seed : berry->seeds) {
        const bool special = seed->seedType != Type::Bad && seed->seedType != Type::Respawn;
        EXPECT_EQ(seed->notResp, special) << SeedTypeName(seed->seedType);
    }
    EXPECT_EQ(berry->wormCounter, 3) << "worms come on tutorial levels too";
    EXPECT_TRUE(berry->wormSequence);
}

// With speed 60 and henSpeed -30 a seed takes 1.8 · 360 / 90 = 7.2 s to grow back, and counts again
// when it has.
TEST_F(LevelFixture, PeckedBerrySeedGrowsBackAndCountsAgain) {
    LevelSettings s = Berry(12, 60, -30);
    Start(s);
    Seed& seed = SeedAt(0);
    seed.InitType(Type::Respawn);
    Fruit().goodSeedCounter = 12;
    TurnToBeak(seed);
    PressSpace();
    ASSERT_EQ(seed.seedState, State::Respawn);
    EXPECT_EQ(Fruit().goodSeedCounter, 11);
    Frames(int(7.1f * 60));
    EXPECT_EQ(seed.seedState, State::Respawn);
    Frames(12);
    EXPECT_EQ(seed.seedState, State::Default);
    EXPECT_EQ(Fruit().goodSeedCounter, 12);
    EXPECT_TRUE(seed.good->IsActiveSelf());
}

// The bomb's victims never grow back; a seed already growing back is passed over (and still grows
// back), and the reach ends two steps away.
TEST_F(LevelFixture, BombedBerrySeedsStayEaten) {
    Start(Berry(16, 60, -30));
    for (size_t i = 0; i < 16; ++i) SeedAt(i).InitType(Type::Respawn);
    Seed& bomb = SeedAt(8);
    bomb.InitType(Type::Bomb);
    Fruit().goodSeedCounter = 15;
    SeedAt(9).WasEaten(); // growing back
    Fruit().goodSeedCounter -= 1;
    ASSERT_EQ(SeedAt(9).seedState, State::Respawn);
    TurnToBeak(bomb);
    PressSpace();
    EXPECT_EQ(Fruit().goodSeedCounter, 14 - 3) << "10, 7 and 6 are blown away";
    for (size_t i : {6, 7, 10}) EXPECT_EQ(SeedAt(i).seedState, State::Eaten) << i;
    EXPECT_EQ(SeedAt(11).seedState, State::Default);
    EXPECT_EQ(SeedAt(5).seedState, State::Default);
    Frames(10 * 60); // past the 7.2 s of a regrowth
    for (size_t i : {6, 7, 10}) EXPECT_EQ(SeedAt(i).seedState, State::Eaten) << i;
    EXPECT_EQ(SeedAt(9).seedState, State::Default);
    EXPECT_EQ(Fruit().goodSeedCounter, 12);
}

// The laser counts its seeds when the beams fade, one second after the peck: the last seeds so
// struck win then, not before. A laser may strike itself, so several draws are tried.
TEST_F(LevelFixture, BerryLaserWinsWhenItsBeamsFade) {
    int wins = 0;
    for (uint32_t draw = 1; draw <= 10; ++draw) {
        Start(Berry(8));
        Seed& laser = SeedAt(0);
        laser.InitType(Type::Laser);
        for (size_t i = 1; i < 8; ++i) {
            SeedAt(i).InitType(Type::Respawn);
            if (i > 2) SeedAt(i).StopRespawn(); // gone for good
        }
        Fruit().goodSeedCounter = 2; // seeds 1 and 2
        TurnToBeak(laser);
        engine::Random::InitState(draw);
        PressSpace();
        Frames(50);
        EXPECT_FALSE(Play().trimphSecond) << "nothing is counted while the beams show";
        Frames(12);
        // Struck seeds start growing back (and a win's clean-up then takes them all).
        const bool both = SeedAt(1).seedState != State::Default && SeedAt(2).seedState != State::Default;
        EXPECT_EQ(Play().trimphSecond, both) << draw;
        wins += both ? 1 : 0;
        world->LoadScene("Scene1");
        Frames(2);
    }
    EXPECT_GT(wins, 0);
}

// A seed the laser struck but a bomb blew away before the beams faded must not start growing back.
TEST_F(LevelFixture, BerrySeedBombedUnderTheBeamStaysGone) {
    Start(Berry(12));
    for (size_t i = 1; i < 12; ++i) SeedAt(i).InitType(Type::Respawn);
    Seed& laser = SeedAt(0);
    laser.InitType(Type::Laser);
    for (size_t i = 2; i < 12; ++i) SeedAt(i).StopRespawn();
    Fruit().goodSeedCounter = 1; // only seed 1 is left
    laser.seedState = State::Eaten; // so the beam cannot pick the laser itself
    ASSERT_EQ(Fruit().LaserHuyak(&laser), 1);
    Seed& target = SeedAt(1);
    target.TakeSeed(); // a bomb's blast takes it meanwhile
    Fruit().GoodSeedEaten();
    Frames(70);
    EXPECT_EQ(target.seedState, State::Eaten);
    EXPECT_FALSE(target.respawnSequence) << "no regrowth started on a blown-away seed";
}

TEST(BlackBerryData, EntriesThatCannotBeClearedAreRefused) {
    struct Case {
        const char* entry;
        const char* field; // empty: the entry stands
    };
    const Case cases[] = {
        {R"({"fruit": "Blackberry", "seedsAmount": 10, "speed": 40, "henSpeed": -20})", ""},
        {R"({"fruit": "Blackberry", "seedsAmount": 10, "speed": 40, "henSpeed": -20, "turnsToRespawn": 0.9})",
         "field 'turnsToRespawn'"},
        // Turning the same way they pass three times more slowly than the regrowth reckons.
        {R"({"fruit": "Blackberry", "seedsAmount": 10, "speed": 40, "henSpeed": 20, "turnsToRespawn": 1.8})",
         "field 'turnsToRespawn'"},
        {R"({"fruit": "Blackberry", "seedsAmount": 10, "speed": 40, "henSpeed": 20, "turnsToRespawn": 3.5})", ""},
        {R"({"fruit": "Blackberry", "seedsAmount": 10, "speed": 20, "henSpeed": 20})", "field 'henSpeed'"},
        {R"({"fruit": "Blackberry", "seedsAmount": 10, "blackberry": {"colorSeedsAmount": 1}})",
         "field 'blackberry.colorSeedsAmount'"},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        const auto levels = ParseLevels(std::string(R"({"levels": [)") + c.entry + "]}", "b.json", 1);
        const bool refused = *c.field != 0;
        EXPECT_EQ(levels[0].fruitType, refused ? FruitType::Corn : FruitType::Blackberry) << c.entry;
        if (refused) {
            EXPECT_TRUE(log.Contains(std::string("b.json: level 0: ") + c.field)) << c.entry;
        }
    }
}

// A worm caught in a bomb's blast is paid for.
TEST_F(LevelFixture, BerryBombPaysForAWormInItsBlast) {
    Start(Berry(12));
    Seed& wormed = SeedAt(5);
    wormed.InitType(Type::Bad);
    wormed.WormGetOut();
    ASSERT_EQ(wormed.seedState, State::Worm);
    Seed& bomb = SeedAt(6);
    bomb.InitType(Type::Bomb);
    const int coins = Coins();
    const int worms = Fruit().wormCounter;
    TurnToBeak(bomb);
    PressSpace();
    EXPECT_EQ(wormed.seedState, State::Eaten);
    EXPECT_EQ(Coins(), coins + wormed.wormSize);
    EXPECT_EQ(Fruit().wormCounter, worms - 1);
}
