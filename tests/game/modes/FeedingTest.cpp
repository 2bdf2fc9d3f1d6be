/*
 * Plays the feeding mode through its real scene and physics, then checks the loading of its wave
 * table. The fixture opens the scene with waves chosen by the test, stands the chicks at known
 * angles, and aims and fires the cannon by hand. Feeds raise the combo and the score, a miss
 * brings up the result panel, and a cleared wave pauses the run until the next one stands. The
 * table tests need no scene: they load JSON files and compare the waves kept and the messages
 * logged.
 */
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Content.h"
#include "game/frame/MainManager.h"
#include "game/level/Gameplay.h"
#include "game/modes/Chick.h"
#include "game/modes/Feeding.h"
#include "game/modes/FeedingBullet.h"
#include "game/modes/FeedingHud.h"
#include "game/modes/FeedingWaves.h"
#include "game/modes/FinalScreenInfinite.h"

using namespace game;

namespace {
// The feeding scene as the modes menu opens it, with waves of the test's own. The cannon barely
// turns, so a test aims it by hand and fires through the real physics.
struct FeedingFixture : GameFixture {
    void SetUp() override {
        engine::Content::SetRoot(std::string(GRIBBLET_SOURCE_DIR) + "/content");
        engine::Time::SetTimeScale(1);
        GameFixture::SetUp();
    }
    void TearDown() override {
        GameFixture::TearDown();
        // The content root is shared by the whole process, so it goes back to the relative path
        // for the tests that follow.
        engine::Content::SetRoot("content");
    }

    // Enters the mode through MainManager, swaps in the given waves and returns once play has
    // begun. The swap comes one frame after the scene opens, early enough that wave 0 is already
    // built from the test's list.
    Feeding& Open(std::vector<FeedLevel> waves) {
        Launch();
        Frames(2);
        MainManager::GetInstance()->Restart(RestartType::RT_Feeding);
        Frames(1);
        Feeding* feeding = Feeding::Instance();
        EXPECT_NE(feeding, nullptr);
        feeding->levels.waves = std::move(waves);
        // Seeds only, unless a test asks for a worm: the one-in-five draw stays out of the way.
        feeding->wormTemplate = feeding->bulletTemplate;
        UntilPlaying();
        return *feeding;
    }
    Feeding& Run() { return *Feeding::Instance(); }

    // A run is paused while a wave rises or sinks. The limit of 600 frames, ten seconds, turns a
    // wave that never arrives into a failure instead of an endless loop.
    void UntilPlaying() {
        for (int i = 0; i < 600 && Run().IsPaused(); ++i) Frames(1);
        EXPECT_FALSE(Run().IsPaused());
    }

    // Stands the wave's chicks at these angles around the cannon, facing it.
    std::vector<Chick*> Place(std::vector<float> angles, float radius = 2.4f) {
        std::vector<Chick*> out;
        EXPECT_EQ(Run().chicks.size(), angles.size());
        // Bounded by both sizes, so a wrong number of chicks fails the expectation above without
        // reading past either list.
        for (size_t i = 0; i < angles.size() && i < Run().chicks.size(); ++i) {
            Chick* chick = Run().chicks[i].Get();
            const float a = angles[i] * engine::kDegToRad;
            chick->Owner().SetPosition({radius * std::cos(a), radius * std::sin(a), 0});
            // Angle plus 90 points the chick's up direction at the cannon: at angle 0 it stands on
            // the right, and a turn of 90 degrees makes its up point left.
            chick->Owner().SetRotation(angles[i] + 90);
            out.push_back(chick);
        }
        Frames(1);
        return out;
    }

    // Aims the barrel at the chick, fires, and waits for the seed to land.
    void Feed(Chick& chick) {
        // Aiming and firing happen without a frame between them, so even a fast cannon cannot turn
        // away before the shot.
        Run().canonHolder->SetRotation(Feeding::AngleOf(chick.Owner().GetPosition()));
        Run().Shoot();
        for (int i = 0; i < 120 && chick.IsActive(); ++i) Frames(1);
        EXPECT_FALSE(chick.IsActive());
    }

    // Fires where no chick stands and waits for the result panel.
    void Miss(float angle) {
        Run().canonHolder->SetRotation(angle);
        Run().Shoot();
        // Waits for the fade as well, because the panel's buttons and contents are examined
        // straight after.
        for (int i = 0; i < 300 && (!Run().resultShown || Run().IsFading()); ++i) Frames(1);
        EXPECT_TRUE(Run().resultShown);
    }

    // Reads the seed now waiting in the cannon, which after a feed is the next one and not the one
    // just eaten.
    int LoadedGlow() { return Run().bullet->GetComponent<FeedingBullet>()->ShownGlow(); }
    int Coins() { return MainManager::GetInstance()->GetCoins(); }
};

// Each wave is a cannon speed in degrees a second followed by one platform width per chick. At 1
// degree a second an aim set by hand hardly drifts.
const FeedLevel slow1{1, {1.0f}};
const FeedLevel slow2{1, {1.0f, 1.0f}};
const FeedLevel slow4{1, {1.0f, 1.0f, 1.0f, 1.0f}};
} // namespace

TEST_F(FeedingFixture, OneChickWaveClearsWithOneFeedAndTheNextWaveRises) {
    Feeding& run = Open({slow1, slow2});
    ASSERT_EQ(run.chicks.size(), 1u);
    EXPECT_EQ(run.currentLevel, 0);
    Chick& chick = *run.chicks[0];
    Feed(chick);
    EXPECT_EQ(run.currentComboLevel, 0);
    EXPECT_EQ(run.GetScore(), 1);
    EXPECT_TRUE(run.IsPaused()); // the wave sinks away
    UntilPlaying();
    EXPECT_EQ(run.currentLevel, 1);
    EXPECT_EQ(run.chicks.size(), 2u);
    // The last chick fed belonged to the wave that has gone, so the new wave starts with none
    // remembered.
    EXPECT_EQ(run.previousChick.Get(), nullptr);
    EXPECT_EQ(run.hud->GetComponent<FeedingHud>()->currentScore, 1);
}

TEST_F(FeedingFixture, NeighbourFeedsRaiseTheComboAndASkippedHungryChickResetsIt) {
    Feeding& run = Open({slow4, slow1});
    const std::vector<Chick*> chicks = Place({0, 60, 120, 180});
    // A feed is worth the combo plus one, so the running score goes 1, 1 + 2 = 3, 3 + 1 = 4, 4 + 2
    // = 6. The glow is that of the seed loaded after each feed.
    const struct {
        size_t chick;
        int combo, score, glow;
    } steps[] = {
        {0, 0, 1, 0}, // the first feed of a run starts no combo
        {1, 1, 3, 1}, // the next one round: combo 1, two points
        {3, 0, 4, 0}, // the chick at 120 stands between: skipped, so no combo and one point
        {2, 1, 6, 1}, // and it is the neighbour of the one at 180
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.chick);
        Feed(*chicks[s.chick]);
        EXPECT_EQ(run.currentComboLevel, s.combo);
        EXPECT_EQ(run.GetScore(), s.score);
        EXPECT_EQ(LoadedGlow(), s.glow);
        EXPECT_EQ(run.hud->GetComponent<FeedingHud>()->currentComboLevel, s.combo);
    }
}

TEST_F(FeedingFixture, AFullTurnOfTheCannonWithoutAFeedBreaksTheCombo) {
    Feeding& run = Open({{300, {1.0f, 1.0f, 1.0f}}, slow1});
    const std::vector<Chick*> chicks = Place({0, 60, 120});
    Feed(*chicks[0]);
    Feed(*chicks[1]);
    ASSERT_EQ(run.currentComboLevel, 1);
    // currentPath adds up the degrees turned, so the distance since the second feed is a
    // difference of two readings.
    const float turned = run.currentPath;
    Frames(120); // well over a full turn at up to 300 degrees a second
    // Makes sure that the full turn really happened, since the frame count alone does not prove
    // it.
    ASSERT_GE(run.currentPath - turned, 360);
    // The chick at 120 is the neighbour of the one just fed at 60 and would have raised the combo
    // to 2. Only the full turn explains the reset.
    Feed(*chicks[2]);
    EXPECT_EQ(run.currentComboLevel, 0);
    EXPECT_EQ(run.GetScore(), 1 + 2 + 1);
}

TEST_F(FeedingFixture, AComboOfThreeAddsFourWithASeedAndACoinWithAWorm) {
    // The first three feeds score 1 + 2 + 3 = 6 in both cases. The fourth, at combo 3, adds 4
    // points with a seed, or one coin and no points with a worm.
    const struct {
        bool worm;
        int score, coins;
    } cases[] = {{false, 1 + 2 + 3 + 4, 0}, {true, 1 + 2 + 3, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.worm);
        TearDown(); // a fresh world and saved game for every case
        // The store outlives the world, so it is emptied between TearDown and SetUp; the new game
        // then starts from an empty save.
        store.DeleteAll();
        SetUp();
        Feeding& run = Open({slow4, slow1});
        const std::vector<Chick*> chicks = Place({-30, 30, 90, 150});
        const int coins = Coins();
        for (size_t i = 0; i < 3; ++i) {
            // The seed loaded by the third shot is what feeds the fourth chick.
            if (i == 2 && c.worm) run.bulletTemplate = run.wormTemplate = "FeedingWorm";
            Feed(*chicks[i]);
        }
        // Both templates name the worm by the time this one is loaded, so the random draw cannot
        // change the outcome.
        EXPECT_EQ(run.bullet->GetComponent<FeedingBullet>()->IsWorm(), c.worm);
        Feed(*chicks[3]);
        EXPECT_EQ(run.currentComboLevel, 3);
        EXPECT_EQ(run.GetScore(), c.score);
        EXPECT_EQ(Coins() - coins, c.coins);
    }
}

TEST_F(FeedingFixture, TheComboCarriesIntoTheNextWave) {
    Feeding& run = Open({slow2, slow1, slow1});
    std::vector<Chick*> chicks = Place({10, 80});
    Feed(*chicks[0]);
    Feed(*chicks[1]);
    EXPECT_EQ(run.currentComboLevel, 1);
    UntilPlaying();
    ASSERT_EQ(run.currentLevel, 1);
    // No chick of this wave was fed before, so there is no neighbour to compare with, and the feed
    // still raises the combo from 1 to 2.
    Feed(*run.chicks[0]);
    EXPECT_EQ(run.currentComboLevel, 2);
    EXPECT_EQ(run.GetScore(), 1 + 2 + 3);
}

TEST_F(FeedingFixture, OneSeedFeedsOneChickEvenWhereTwoPlatformsMeet) {
    Feeding& run = Open({slow2, slow1});
    // Both chicks stand on the same spot, so the seed meets the two of them together.
    std::vector<Chick*> chicks = Place({45, 45});
    run.canonHolder->SetRotation(45);
    run.Shoot();
    for (int i = 0; i < 120 && chicks[0]->IsActive() && chicks[1]->IsActive(); ++i) Frames(1);
    // Further frames give a second hit the chance to show itself.
    Frames(10);
    // Unequal flags mean that exactly one of the two was fed, whichever the physics reported
    // first.
    EXPECT_NE(chicks[0]->IsActive(), chicks[1]->IsActive());
    EXPECT_EQ(run.GetScore(), 1);
    EXPECT_FALSE(run.IsPaused()); // one is still hungry: the wave goes on
}

TEST_F(FeedingFixture, AChickOverTheMuzzleEatsTheSeedOnlyOnceItIsFired) {
    Feeding& run = Open({slow1, slow1});
    // A radius of 1.3 instead of the usual 2.4 puts the chick right over the loaded seed.
    Chick& chick = *Place({0}, 1.3f)[0];
    run.canonHolder->SetRotation(0);
    // Ten frames of contact with the waiting seed must feed nobody and leave the seed in the
    // cannon.
    Frames(10);
    EXPECT_TRUE(chick.IsActive());
    ASSERT_TRUE(run.bullet);
    EXPECT_EQ(run.GetScore(), 0);
    Run().Shoot(); // fired, the same seed is fair game
    for (int i = 0; i < 30 && chick.IsActive(); ++i) Frames(1);
    EXPECT_FALSE(chick.IsActive());
    EXPECT_EQ(run.GetScore(), 1);
}

TEST_F(FeedingFixture, TheResultPanelTellsARecordFromAScoreThatOnlyEqualsTheBest) {
    // One feed makes the score 1. Against a best of 1 it only equals it, and against 0 it beats
    // it.
    const struct {
        int best;
        bool record;
        const char* header;
        engine::Color scoreColour;
    } cases[] = {{1, false, "BEST: 1", engine::Color(0, 0, 0, 1)}, {0, true, "NEW RECORD", engine::Color(1, 1, 1, 1)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        TearDown(); // a fresh world and saved game for every case
        store.DeleteAll();
        SetUp();
        // Stored before the scene opens, so the run finds it as the best score so far.
        store.SetInt("feedingScore", c.best);
        Feeding& run = Open({slow2, slow1});
        Feed(*Place({0, 90})[0]);
        // Counted just before the miss, so the difference covers only what the end of the run
        // saves: one save for a record and none otherwise.
        const int saves = store.SaveCount();
        // -135 points directly away from the middle of the two chicks at 0 and 90, so the seed
        // cannot touch either.
        Miss(-135);
        EXPECT_TRUE(run.isFailed);
        EXPECT_TRUE(run.redBorder->IsActiveSelf());
        FinalScreenInfinite& panel = *run.finalScreen;
        EXPECT_TRUE(panel.GetNode()->IsActiveInHierarchy());
        EXPECT_EQ(panel.isRecord, c.record);
        EXPECT_EQ(panel.header->text, c.header);
        EXPECT_EQ(panel.scoreText->text, "1");
        EXPECT_EQ(panel.scoreText->color, c.scoreColour);
        EXPECT_EQ(store.GetInt("feedingScore", -1), 1);
        EXPECT_EQ(store.SaveCount() - saves, c.record ? 1 : 0);
        // The two chicks of the last wave, in their skins.
        ASSERT_EQ(panel.skinNames.size(), 2u);
        // The holders are indexed by the number of birds less one, so two chicks use holder 1.
        EXPECT_TRUE(panel.birdHolders[1]->IsActiveSelf());
        EXPECT_FALSE(panel.birdHolders[0]->IsActiveSelf());
    }
}

TEST_F(FeedingFixture, ResultButtonsLeaveForTheirScenes) {
    const struct {
        void (FinalScreenInfinite::*button)();
        const char* scene;
        // A pointer to the Gameplay member to look at after arrival. It is null for Restart, which
        // returns to the feeding scene and has no such panel.
        engine::Ref<engine::Node> Gameplay::*panel; // what the level scene opens on arrival
    } cases[] = {{&FinalScreenInfinite::Restart, "Feeding", nullptr},
                 {&FinalScreenInfinite::Home, "Scene1", &Gameplay::startScreen},
                 {&FinalScreenInfinite::Skins, "Scene1", &Gameplay::skins}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        TearDown(); // a fresh world and saved game for every case
        store.DeleteAll();
        SetUp();
        Open({slow1});
        Place({90});
        Miss(-90);
        // Tracks the run that is ending. Once this reference is false, the instance found below
        // has to be a new one, not the old one reset.
        const engine::Ref<Feeding> before(&Run());
        ((*Run().finalScreen).*c.button)();
        Frames(60);
        EXPECT_EQ(world->GetActiveScene()->GetName(), c.scene);
        EXPECT_FALSE(before); // the old run went with its scene
        if (c.panel != nullptr) {
            ASSERT_NE(Gameplay::Instance(), nullptr);
            EXPECT_TRUE((Gameplay::Instance()->*c.panel)->IsActiveSelf());
        } else {
            ASSERT_NE(Feeding::Instance(), nullptr);
            EXPECT_EQ(Feeding::Instance()->GetScore(), 0);
            EXPECT_FALSE(Feeding::Instance()->resultShown);
        }
    }
}

TEST_F(FeedingFixture, GlowsFollowTheComboBands) {
    const struct {
        // The cases sit on the edges of the bands: 0 and below show glow 0, 1 to 3 glow 1, 4 to 7
        // glow 2, and 8 or more glow 3.
        int combo, glow;
    } cases[] = {{-2, 0}, {0, 0}, {1, 1}, {3, 1}, {4, 2}, {7, 2}, {8, 3}, {40, 3}};
    Feeding& run = Open({slow1});
    FeedingBullet& seed = *run.bullet->GetComponent<FeedingBullet>();
    ASSERT_EQ(seed.combos.size(), 4u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.combo);
        EXPECT_EQ(FeedingBullet::GlowIndex(c.combo), c.glow);
        seed.SetComboLevel(c.combo);
        // Exactly one of the four glow nodes may be on, so the previous one has to be switched off
        // with each change.
        for (size_t i = 0; i < seed.combos.size(); ++i) EXPECT_EQ(seed.combos[i]->IsActiveSelf(), int(i) == c.glow) << i;
    }
}

TEST_F(FeedingFixture, PastTheLastWaveTheRunGoesOnWithHarderWaves) {
    // The table has a single wave, so the loop plays wave 0 from it and waves 1 and 2 from the
    // rule for what follows.
    Feeding& run = Open({{40, {1.2f}}});
    for (int wave = 0; wave < 3; ++wave) {
        ASSERT_EQ(run.currentLevel, wave);
        ASSERT_EQ(run.chicks.size(), 1u);
        Feed(*run.chicks[0]);
        UntilPlaying();
    }
    EXPECT_EQ(run.currentLevel, 3);
    // The rule itself, far past the table: every wave has chicks, speeds climb to the cap, widths
    // shrink to the floor.
    const FeedingWaves waves = LoadFeedingWaves(FeedingWavesPath(), 1.45f);
    ASSERT_FALSE(waves.waves.empty());
    float lastSpeed = 0;
    // 2000 waves go far beyond the table, so a speed or width that kept drifting would leave its
    // limits.
    for (int n = 0; n < 2000; ++n) {
        const FeedLevel w = waves.At(n);
        ASSERT_FALSE(w.sizes.empty()) << n;
        ASSERT_LE(w.sizes.size(), size_t(maxChicksPerWave)) << n;
        for (float s : w.sizes) ASSERT_GE(s, waves.minSize - 1e-4f) << n;
        // The sign of the speed is only the direction of turning, so the limits apply to its
        // absolute value.
        ASSERT_LE(std::fabs(w.canonVelocity), waves.maxSpeed + 1e-3f) << n;
        ASSERT_GE(std::fabs(w.canonVelocity), 1) << n;
        // The last wave should sit exactly at the cap, which shows that the speed climbs all the
        // way and does not level off below it.
        if (n == 1999) lastSpeed = std::fabs(w.canonVelocity);
    }
    EXPECT_FLOAT_EQ(lastSpeed, waves.maxSpeed);
}

TEST(FeedingWaves, ShippedWavesLoadWithoutComplaint) {
    engine::LogCapture log;
    const std::string path = std::string(GRIBBLET_SOURCE_DIR) + "/content/modes/feeding-waves.json";
    const FeedingWaves waves = LoadFeedingWaves(path, 1.45f);
    // The streamed text is evaluated only when the check fails, and then the log has at least one
    // line, so front() is never called on an empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
    EXPECT_GE(waves.waves.size(), 20u);
}

TEST(FeedingWaves, BadEntriesAreNamedAndLeftOut) {
    const std::string path = (std::filesystem::temp_directory_path() / "gribblet-bad-waves.json").string();
    // kept is the number of waves in the result. It is 1 where one good wave survives its faulty
    // neighbours, and 4 where nothing was usable and the built-in waves step in.
    const struct {
        const char* text;
        size_t kept;
        const char* message;
    } cases[] = {
        {R"({"waves": [{"canonVelocity": 50, "sizes": [1]}, {"canonVelocity": 50, "sizes": [1,1,1,1,1,1,1]}]})", 1,
         "waves[1]: field 'sizes': must list 1 to 6 platform widths (got 7); wave left out"},
        {R"({"waves": [{"canonVelocity": 0, "sizes": [1]}, {"canonVelocity": 50, "sizes": [1]}]})", 1,
         "waves[0]: field 'canonVelocity': must be between 1 and 720"},
        {R"({"waves": [{"canonVelocity": 50, "sizes": [1, 2.5]}, {"canonVelocity": 50, "sizes": [1]}]})", 1,
         "waves[0]: field 'sizes[1]': must be between 0.3 and 1.45 (got 2.5)"},
        {R"({"waves": [{"canonVelocity": 50}, {"speed": 50, "sizes": [1]}, {"canonVelocity": 9, "sizes": [1]}]})", 1,
         "waves[0]: field 'sizes': is required"},
        {R"({"waves": [{"canonVelocity": "fast", "sizes": [1]}]})", 4, "no usable wave; the built-in feeding waves"},
        {R"({"waves": [1, 2]})", 4, "waves[0]: must be an object"},
        {R"({"wave": []})", 4, "field 'waves': must be a list of waves"},
        {R"({"waves": [)", 4, "not a valid JSON object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Truncating replaces the previous case's text, and the temporary stream closes here,
        // before the loader opens the file.
        std::ofstream(path, std::ios::trunc) << c.text;
        engine::LogCapture log;
        // The 1.45 passed in is the widest platform allowed, and it comes back as the upper limit
        // in the message about width 2.5.
        const FeedingWaves waves = LoadFeedingWaves(path, 1.45f);
        EXPECT_EQ(waves.waves.size(), c.kept);
        EXPECT_TRUE(log.Contains(path + ": ")) << (log.Lines().empty() ? "" : log.Lines().front().text);
        EXPECT_TRUE(log.Contains(c.message)) << (log.Lines().empty() ? "" : log.Lines().front().text);
    }
    std::filesystem::remove(path);
}
