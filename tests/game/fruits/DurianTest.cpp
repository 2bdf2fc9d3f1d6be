/*
 * Checks the hull of detonators around a durian, the change to ordinary play once it is gone, and
 * the seed class that durians and apples share. The hull tests turn the seed holder until a chosen
 * detonator sits at a known angle from the bird, peck, and then look at the detonator list and at
 * whether the game has paused. Pressed detonators leave that list, so index 0 means a different
 * one after each hit. The other tests create fruits directly, or load level entries from text, and
 * cover counts, skins, shapes and blown-off seeds.
 */
#include <set>

#include "../level/LevelFixture.h"
#include "engine/core/Log.h"
#include "engine/scene/SoundSource.h"
#include "engine/scene/SpriteRenderer.h"
#include "game/fruits/Apple.h"
#include "game/fruits/Durian.h"
#include "game/fruits/DurianSeed.h"
#include "game/level/LevelData.h"

using namespace game;
using Type = Seed::SeedType;
using State = Seed::SeedState;

namespace {
// The detonator count goes into the fruit-specific values. Later checks of the bird's place and
// the seeds' radius rely on the 1.7 set here.
LevelSettings DurianWith(int seeds, int detonators, int bad = 0) {
    LevelSettings s = LevelFixture::Cob(seeds, bad);
    s.fruitType = FruitType::Durian;
    s.radius = 1.7f;
    s.fruit = {{"detonatorsOnStart", detonators}};
    return s;
}

// Gives the direction from one point to the other in degrees, from -180 to 180, counted
// counter-clockwise from the x axis.
float AngleOf(engine::Vec3 from, engine::Vec3 to) {
    return std::atan2(to.y - from.y, to.x - from.x) * engine::kRadToDeg;
}

struct DurianFixture : LevelFixture {
    // Valid only while the running fruit is a Durian, since the cast gives null for any other and
    // the result is dereferenced unchecked.
    Durian& Hulled() { return *dynamic_cast<Durian*>(&Fruit()); }

    // Turns the fruit so that detonator i sits `offset` degrees past the bird.
    void TurnDetonator(size_t i, float offset) {
        engine::Node* holder = Fruit().GetSeedHolder();
        const float bird = AngleOf(holder->GetPosition(), Bird().GetNode()->GetPosition());
        engine::Node& detonator = *Hulled().detonators.at(i);
        // The detonator turns with the holder, so adding the difference brings it to bird +
        // offset. With the bird at -90, a detonator at 30 and an offset of 7.4, the holder turns
        // by -90 + 7.4 - 30 = -112.6 degrees.
        holder->localRotation += bird + offset - detonator.GetRotation();
    }
    // Runs a frame before asking, so every call also moves the game on by one frame.
    bool Failed() {
        Frames(1);
        return Play().IsPaused();
    }
};
} // namespace

// A peck presses a detonator less than 7.5 degrees from the bird; anything further is fatal.
TEST_F(DurianFixture, APeckMustLandWithinSevenAndAHalfDegreesOfADetonator) {
    struct Case {
        float offset;
        bool pressed;
    };
    // Both sides of the bird are tried just inside and just outside the limit; 7.5 itself is left
    // out, as rounding could tip it either way.
    const Case cases[] = {{0, true}, {7.4f, true}, {-7.4f, true}, {7.6f, false}, {-7.6f, false}, {20, false}};
    for (const Case& c : cases) {
        Start(DurianWith(15, 2));
        ASSERT_TRUE(Fruit().HullPresent());
        ASSERT_EQ(Hulled().detonators.size(), 2u);
        // Placed opposite the first, the second detonator stays at least 160 degrees from the bird
        // even at an offset of 20, so it cannot be the one pressed.
        Hulled().detonators[1]->localRotation = Hulled().detonators[0]->localRotation + 180; // out of the way
        TurnDetonator(0, c.offset);
        PressSpace();
        EXPECT_EQ(Hulled().detonators.size(), c.pressed ? 1u : 2u) << c.offset;
        EXPECT_EQ(Failed(), !c.pressed) << c.offset;
        EXPECT_TRUE(Fruit().HullPresent()) << "one detonator is still on";
        world->LoadScene("Scene1");
        Frames(2);
    }
}

TEST_F(DurianFixture, APressedDetonatorIsAMissAndSpeedsTheTicking) {
    Start(DurianWith(15, 2));
    Hulled().detonators[1]->localRotation = Hulled().detonators[0]->localRotation + 180;
    // The press takes the detonator out of the list, so a reference is kept to look at its sprite
    // afterwards.
    const engine::Ref<engine::Node> first = Hulled().detonators[0];
    EXPECT_FALSE(Hulled().timerSound->IsPlaying()) << "silent until the first press";
    TurnDetonator(0, 0);
    PressSpace();
    ASSERT_FALSE(Failed());
    EXPECT_EQ(first->GetComponentInChildren<engine::SpriteRenderer>()->region, Hulled().detonatorClicked);
    EXPECT_TRUE(Hulled().timerSound->IsPlaying());
    EXPECT_FLOAT_EQ(Hulled().timerSound->pitch, 1.125f);
    EXPECT_FLOAT_EQ(Hulled().counterTrack.TrackTime(), 0.5f) << "the dial is frozen at the half pressed";
    // The other detonator is 180 degrees away, so this peck finds none in reach and is fatal.
    PressSpace(); // the same place again: nothing is left there
    EXPECT_TRUE(Failed());
}

// The last detonator takes the hull off at once: the bird drops to the seed circle, the ticking
// stops, pecks reach the seeds, and only now do the worms and the insect come.
TEST_F(DurianFixture, TheLastDetonatorBlowsTheHull) {
    // Four bad seeds and the insect are asked for so that their absence under the hull means
    // something.
    LevelSettings s = DurianWith(15, 2, 4);
    s.insectPresent = true;
    Start(s);
    Frames(60 * 4);
    for (const auto& seed : Fruit().seeds) EXPECT_NE(seed->seedState, State::Worm) << "no worm while the hull is on";
    EXPECT_EQ(Fruit().GetInsect(), nullptr) << "nor an insect";
    TurnDetonator(0, 1);
    PressSpace();
    ASSERT_TRUE(Fruit().HullPresent());
    // The first press removed one entry, so index 0 is now the detonator that remains.
    TurnDetonator(0, -1);
    PressSpace();
    EXPECT_FALSE(Fruit().HullPresent());
    EXPECT_FALSE(Play().IsPaused());
    Durian& durian = Hulled();
    // No frame has run since the last peck, so everything checked here has to change within the
    // peck. The bird now hangs one fruit radius below the centre.
    EXPECT_EQ(durian.henHolder->localPosition, (engine::Vec3{0, -1.7f, 0}));
    EXPECT_FALSE(durian.hull->IsActiveSelf());
    EXPECT_FALSE(durian.detonatorHolder->IsActiveSelf());
    EXPECT_TRUE(durian.backHull->IsActiveSelf());
    EXPECT_TRUE(durian.explosion->IsActiveSelf());
    EXPECT_FALSE(durian.timerSound->IsPlaying());
    EXPECT_EQ(durian.explosionBoom->PlayCount(), 1);

    Seed* good = nullptr;
    for (const auto& seed : Fruit().seeds) {
        if (seed->seedType == Type::Good && good == nullptr) good = seed.Get();
    }
    ASSERT_NE(good, nullptr);
    const int left = Fruit().goodSeedCounter;
    TurnToBeak(*good);
    PressSpace();
    EXPECT_EQ(good->seedState, State::Eaten);
    EXPECT_EQ(Fruit().goodSeedCounter, left - 1);

    bool worm = false;
    // Allows the same four seconds that passed without a worm while the hull was on.
    for (int i = 0; i < 60 * 4 && !worm; ++i) {
        Frames(1);
        for (const auto& seed : Fruit().seeds) worm = worm || seed->seedState == State::Worm;
    }
    EXPECT_TRUE(worm) << "the worms come once the hull is gone";
    EXPECT_NE(Fruit().GetInsect(), nullptr) << "and the insect";
}

// Only 24 places exist: more detonators are brought down to 24, none leaves the fruit open; the
// loader turns such entries away, naming the level and the field.
TEST_F(DurianFixture, DetonatorCountsOutsideOneToTwentyFour) {
    Arrive();
    struct Case {
        int asked;
        size_t made;
    };
    for (const Case& c : {Case{30, 24}, Case{24, 24}, Case{0, 0}}) {
        auto* durian = dynamic_cast<Durian*>(Gameplay::CreateFruit(DurianWith(15, c.asked)));
        ASSERT_NE(durian, nullptr);
        EXPECT_EQ(durian->detonators.size(), c.made) << c.asked;
        std::set<int> slots;
        // Rounding to whole degrees makes two detonators in one place fall into a single entry, so
        // the set's size counts the places used.
        for (const auto& d : durian->detonators) slots.insert(int(std::lround(d->localRotation)));
        EXPECT_EQ(slots.size(), c.made) << "each in its own place";
        EXPECT_EQ(durian->HullPresent(), c.made > 0);
        world->Destroy(durian->GetNode());
    }
    // One value below the range, one above it, a fraction and a string; each must be refused with
    // the field named.
    for (const char* value : {"0", "25", "2.5", "\"six\""}) {
        engine::LogCapture log;
        const std::string text = std::string(R"({"levels": [{"fruit": "Durian", "seedsAmount": 15, "durian": )") +
                                 R"({"detonatorsOnStart": )" + value + "}}]}";
        const auto levels = ParseLevels(text, "block09.json", 2);
        EXPECT_TRUE(log.Contains("block09.json: level 0: field 'durian.detonatorsOnStart'")) << value;
        EXPECT_EQ(levels[0].fruitType, FruitType::Corn) << "plays the default cob";
    }
}

// One seed class draws both fruits: its skin tells the type, its shape the number of seeds.
TEST_F(DurianFixture, SeedsTakeTheirSkinAndShapeFromTypeAndCount) {
    Arrive();
    struct Case {
        FruitType fruit;
        int seeds;
        const char* shape;
        std::vector<std::string> ordinary; // skins of plain seeds, by index mod 3
    };
    // For 15, 18 and 20 seeds the shape's name equals the seed's share in degrees, as in 360 / 15
    // = 24. Sixteen seeds give 22.5 degrees, and the shape expected there is "15".
    const Case cases[] = {{FruitType::Durian, 15, "24", {"normal"}},
                          {FruitType::Apple, 18, "20", {"normal1", "normal2", "normal3"}},
                          {FruitType::Apple, 20, "18", {"normal1", "normal2", "normal3"}},
                          {FruitType::Durian, 16, "15", {"normal"}}};
    for (const Case& c : cases) {
        LevelSettings s = DurianWith(c.seeds, 1, 3);
        s.fruitType = c.fruit;
        s.bombsAmount = 1;
        Level* fruit = Gameplay::CreateFruit(s);
        ASSERT_NE(fruit, nullptr);
        // Half of a seed's share of the circumference: for 15 seeds, 1.7 · pi / 15 = 0.356.
        EXPECT_FLOAT_EQ(fruit->seeds[0]->GetRadius(), 1.7f * engine::kPi / float(c.seeds));
        for (size_t i = 0; i < fruit->seeds.size(); ++i) {
            auto* seed = dynamic_cast<DurianSeed*>(fruit->seeds[i].Get());
            ASSERT_NE(seed, nullptr);
            const std::string skin = seed->body->skin;
            switch (seed->seedType) {
            case Type::Bad: EXPECT_EQ(skin, "bad"); break;
            case Type::Bomb: EXPECT_EQ(skin, "tnt"); break;
            // Apple skins repeat every three seeds, so index 4 takes "normal2"; a durian's list
            // has one entry, which every index maps to.
            default: EXPECT_EQ(skin, c.ordinary[i % c.ordinary.size()]) << i;
            }
            EXPECT_EQ(seed->body->Current(0).AnimationName(), c.shape);
            // Each seed sits in the middle of its share, clockwise from the top: with 15 seeds the
            // first is at -12 degrees and the second at -36.
            EXPECT_NEAR(fruit->seeds[i]->Owner().localRotation, -(360.0f / float(c.seeds)) * (float(i) + 0.5f), 1e-3f);
        }
        auto* pip = dynamic_cast<DurianSeed*>(fruit->seeds[0].Get());
        // Comes after the loop over the seeds, because it changes the first seed's skin and would
        // upset the checks above.
        for (const char* skin :
             {"normal", "normal1", "normal2", "normal3", "bad", "tnt", "color", "space", "ice", "aim", "empty"}) {
            EXPECT_TRUE(pip->body->SetSkin(skin)) << "the rig has the skin " << skin;
        }
        world->Destroy(fruit->GetNode());
    }
}

// A seed blown off by a bomb flies away with the bad look, whatever its type, and leaves a dent.
TEST_F(DurianFixture, ABlownSeedFliesWithTheBadLook) {
    // Without detonators the fruit starts open, so no hull has to be blown first.
    Start(DurianWith(15, 0));
    ASSERT_FALSE(Fruit().HullPresent());
    auto* seed = dynamic_cast<DurianSeed*>(&SeedAt(3));
    ASSERT_EQ(seed->seedType, Type::Good);
    // The piece is a separate node with its own skeleton, while the seed stays in the fruit, eaten
    // and with the empty skin.
    engine::Node* piece = seed->TakeSeed();
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->GetComponent<engine::SkeletonPlayer>()->skin, "bad");
    EXPECT_EQ(piece->GetComponent<engine::SkeletonPlayer>()->Current(0).AnimationName(), "24");
    EXPECT_EQ(seed->seedState, State::Eaten);
    EXPECT_EQ(seed->body->skin, "empty");
    world->Destroy(piece);
}
