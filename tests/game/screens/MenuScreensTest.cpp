/*
 * Plays through the menus around the start screen: settings, modes, the quit question, the update
 * notice and the bird and logo animations. The fixture finds a node by its path under a panel,
 * taps its centre and waits until the fade is over, so a test can check the next panel right away.
 * Results are read from three places: the panels' nodes, the key store and, for sound, an
 * AudioDevice installed by the test. Store values that should shape the scene are written before
 * Arrive. Installed sound devices and the quit request outlive a world, so TearDown resets them.
 */
#include <algorithm>

#include "engine/audio/AudioDevice.h"
#include "engine/scene/SoundSource.h"
#include "game/frame/GameSettings.h"
#include "game/screens/DialogLayer.h"
#include "game/screens/Modes.h"
#include "game/screens/QuitDialog.h"
#include "game/screens/SkinManager.h"
#include "game/screens/StartScreen.h"
#include "level/LevelFixture.h"

using namespace game;

// The menus as the player meets them: launch, tap the start screen's buttons, wait out the fades.
struct MenuFixture : LevelFixture {
    // The devices given to Install are locals of the test bodies, so the pointer must be cleared
    // before the base class takes the world down. Clearing the quit request keeps one test's "YES"
    // from showing up as a request in the next.
    void TearDown() override {
        engine::SoundSource::Install(nullptr, nullptr);
        ClearQuitRequest();
        LevelFixture::TearDown();
    }

    engine::Node& On(const engine::Ref<engine::Node>& panel, const char* path) {
        engine::Node* node = panel->FindChild(path);
        EXPECT_NE(node, nullptr) << path;
        return *node;
    }

    // Taps the middle of the node where it currently stands on screen, so a node that is covered
    // or moved away is not hit by this. It returns only after the fade the tap may have started.
    void TapNode(engine::Node& node) {
        const auto c = node.GetComponent<engine::UiRect>()->GetCanvasCorners();
        Tap(engine::Canvas::Of(node)->CanvasToScreen((c[0] + c[1] + c[2] + c[3]) * 0.25f));
        Settle();
    }

    // Waits out a fade; a fade that ends in another scene leaves no level flow behind.
    void Settle() {
        // The instance is looked up again on every turn because a frame may replace the scene and
        // remove it. After 600 frames the wait gives up, leaving it to the caller's checks to show
        // that a fade got stuck.
        for (int i = 0; i < 600 && Gameplay::Instance() != nullptr && Gameplay::Instance()->IsFading(); ++i) Frames(1);
    }

    void PressEscape() {
        // Down and up go into separate frames, so the game sees a held key for one frame and the
        // next PressEscape counts as a new press.
        world->GetInput().PushKeyDown(engine::KeyCode::Escape);
        Frames(1);
        world->GetInput().PushKeyUp(engine::KeyCode::Escape);
        Frames(1);
    }

    std::string TextOf(const engine::Ref<engine::Node>& panel, const char* path) {
        return On(panel, path).GetComponent<engine::TextRenderer>()->text;
    }
};

TEST_F(MenuFixture, SwitchesFlipTheirKeyTextPictureAndTheDeviceMute) {
    engine::AudioDevice device; // closed without a sound card, but it keeps the group mutes
    // Installed before Arrive, because the scene applies the stored switches to the device as it
    // starts.
    engine::SoundSource::Install(&device, nullptr);
    const struct {
        const char* button;
        const char* key;
        engine::AudioGroup group;
        const char* on;
        const char* off;
        const char* offPicture;
    } cases[] = {{"Music", "musicOn", engine::AudioGroup::Music, "MUSIC ON", "MUSIC OFF", "buttons/music_off"},
                 {"Sounds", "shotsOn", engine::AudioGroup::Effects, "SOUNDS ON", "SOUNDS OFF", "buttons/sound_off"}};
    Arrive();
    TapNode(On(Play().startScreen, "Settings"));
    ASSERT_TRUE(Play().settings->IsActiveSelf());
    GameSettings& settings = *Play().settings->GetComponent<GameSettings>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // A missing key counts as on: the label and the device are checked in that state before
        // the first tap.
        ASSERT_FALSE(store.HasKey(c.key));
        engine::TextRenderer* label = c.group == engine::AudioGroup::Music ? settings.musicText.Get() : settings.soundsText.Get();
        engine::UiImage* picture = c.group == engine::AudioGroup::Music ? settings.musicImage.Get() : settings.soundsImage.Get();
        EXPECT_EQ(label->text, c.on);
        EXPECT_FALSE(device.IsGroupMuted(c.group));
        TapNode(On(Play().settings, c.button));
        // The default of -1 keeps a missing key from passing as a stored 0. The second tap stores
        // 1 and does not remove the key.
        EXPECT_EQ(store.GetInt(c.key, -1), 0);
        EXPECT_EQ(label->text, c.off);
        EXPECT_EQ(picture->region, c.offPicture);
        EXPECT_TRUE(device.IsGroupMuted(c.group));
        TapNode(On(Play().settings, c.button));
        EXPECT_EQ(store.GetInt(c.key, -1), 1);
        EXPECT_EQ(label->text, c.on);
        EXPECT_FALSE(device.IsGroupMuted(c.group));
    }
    PressEscape();
    Settle();
    EXPECT_FALSE(Play().settings->IsActiveSelf());
    EXPECT_TRUE(Play().startScreen->IsActiveSelf());
}

TEST_F(MenuFixture, StoredSwitchesReachTheDeviceAtSceneStart) {
    engine::AudioDevice device;
    engine::SoundSource::Install(&device, nullptr);
    // Only the music key is stored. The effects group has no key and has to come up unmuted, which
    // shows that the two switches are applied separately.
    store.SetInt("musicOn", 0);
    Arrive();
    EXPECT_TRUE(device.IsGroupMuted(engine::AudioGroup::Music));
    EXPECT_FALSE(device.IsGroupMuted(engine::AudioGroup::Effects));
}

TEST_F(MenuFixture, StartScreenShowsTheDisplayLevelAndPlayStartsIt) {
    store.SetInt("lastLevelUnlocked", 3);
    store.SetInt("currentLevelNumber", 3);
    Arrive();
    ASSERT_TRUE(Play().startScreen->IsActiveSelf());
    // The stored index 3 is shown as 4, since the label counts from one.
    EXPECT_EQ(TextOf(Play().startScreen, "LevelLabel"), "LEVEL: 4");
    const auto* click = Play().startScreen->GetComponent<StartScreen>()->click.Get();
    // The tap is judged by the difference, so clicks played earlier do not matter.
    const int clicks = click->PlayCount();
    TapNode(On(Play().startScreen, "Play"));
    EXPECT_EQ(click->PlayCount(), clicks + 1);
    EXPECT_TRUE(Play().hud->IsActiveSelf());
    EXPECT_FALSE(Play().startScreen->IsActiveSelf());
    // The level only counts as begun once HasLanded turns true, which takes many frames after the
    // panel has gone; the loop ends early when it does.
    for (int i = 0; i < 2000 && !Play().HasLanded(); ++i) Frames(1);
    EXPECT_TRUE(Play().HasLanded());
    EXPECT_EQ(Play().GetLevelNumber(), 3);
}

TEST_F(MenuFixture, EscapeAsksBeforeQuitting) {
    Arrive();
    DialogLayer& dialogs = *DialogLayer::Instance();
    EXPECT_FALSE(dialogs.IsOpen());
    PressEscape();
    ASSERT_TRUE(dialogs.IsOpen());
    EXPECT_EQ(dialogs.Current()->title, "Gribblet");
    EXPECT_EQ(dialogs.Current()->message, "Quit game?");
    ASSERT_EQ(dialogs.Current()->choices.size(), 1u);
    EXPECT_EQ(dialogs.Current()->choices[0].label, "YES");
    PressEscape(); // the back key closes the question, it does not ask again
    EXPECT_FALSE(dialogs.IsOpen());
    PressEscape();
    ASSERT_TRUE(dialogs.IsOpen());
    // A tap beside the card has to close the question like the back key does, without asking for a
    // quit and without reaching the start screen's buttons underneath.
    Tap({540, 60}); // outside the card
    EXPECT_FALSE(dialogs.IsOpen());
    EXPECT_FALSE(QuitRequested());
    EXPECT_TRUE(Play().startScreen->IsActiveSelf());
    PressEscape();
    // The buttons stand in the order of the choices, so buttons[0] is "YES".
    TapNode(*dialogs.buttons[0]);
    EXPECT_TRUE(QuitRequested());
}

TEST_F(MenuFixture, ModesShowBestScoresWithRanksAndStartTheirScene) {
    const struct {
        const char* card;
        const char* scene;
    } cases[] = {{"FEEDING", "Feeding"}, {"FOOTBALL", "Football"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        // The scores are stored again each round, and Arrive brings the second round back from the
        // Feeding scene that the first one ended in.
        store.SetInt("feedingScore", 50);
        store.SetInt("footballScore", 7);
        Arrive();
        TapNode(On(Play().startScreen, "Modes"));
        ASSERT_TRUE(Play().modes->IsActiveSelf());
        const Modes& modes = *Play().modes->GetComponent<Modes>();
        EXPECT_EQ(modes.feedingScoreText->text, "50");
        // A score equal to a threshold already earns its rank, so a comparison that excludes
        // equality would fail here.
        EXPECT_EQ(modes.feedingLevelText->text, "PULLET") << "50 is exactly the second threshold";
        EXPECT_EQ(modes.footballScoreText->text, "7");
        EXPECT_EQ(modes.footballLevelText->text, "CHICK");
        TapNode(On(Play().modes, (std::string(c.card) + "/Start").c_str()));
        // The tap's own wait stops as soon as the level flow is gone, so a few more frames let the
        // new scene become the active one.
        Frames(3);
        EXPECT_EQ(world->GetActiveScene()->GetName(), c.scene);
    }
}

TEST_F(MenuFixture, ModesWithoutScoresShowZeroAndNoRankAndBackReturns) {
    Arrive();
    TapNode(On(Play().startScreen, "Modes"));
    const Modes& modes = *Play().modes->GetComponent<Modes>();
    // A missing score reads as "0" but has no rank at all, not the lowest one.
    EXPECT_EQ(modes.feedingScoreText->text, "0");
    EXPECT_EQ(modes.feedingLevelText->text, "");
    EXPECT_EQ(modes.footballLevelText->text, "");
    PressEscape();
    Settle();
    EXPECT_FALSE(Play().modes->IsActiveSelf());
    EXPECT_TRUE(Play().startScreen->IsActiveSelf());
}

// The start screen's bird wears the current skin and idles with its weapon, or with either beak idle.
TEST_F(MenuFixture, StartScreenBirdIdlesInItsSkin) {
    // Each named skin has one idle matching its weapon. The last case lists two, since either beak
    // idle is accepted there.
    const struct {
        const char* skin;
        std::vector<std::string> idles;
    } cases[] = {{"army_chick", {"idle_ak47"}}, {"army_chicken", {"idle_knife"}},
                 {"army_darade", {"idle_shotgun"}}, {"army_seagull", {"idle_glock"}}, {"", {"idle1", "idle2"}}};
    Arrive();
    SkinManager& skins = *SkinManager::GetInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.skin);
        // Looks up the skin's number by its animation name. If no name matches, n ends at
        // skinsCount and the assertion below stops the test; an empty name skips the search and
        // leaves n at 0.
        int32_t n = 0;
        while (c.skin[0] != '\0' && n < SkinManager::skinsCount && skins.GetAnimationName(n) != c.skin) ++n;
        ASSERT_LT(n, SkinManager::skinsCount);
        skins.SetCurrentSkin(n);
        // Showing the start screen again (from the settings) refreshes the bird.
        TapNode(On(Play().startScreen, "Settings"));
        TapNode(On(Play().settings, "Back"));
        ASSERT_TRUE(Play().startScreen->IsActiveSelf());
        const auto* bird = On(Play().startScreen, "Bird").GetComponent<engine::SkeletonPlayer>();
        ASSERT_NE(bird, nullptr);
        // Both halves matter: the skin could be right while the animation still belongs to the
        // skin worn before.
        EXPECT_EQ(bird->skin, skins.GetCurrentSkinName());
        const std::string idle(bird->Current(0).AnimationName());
        EXPECT_NE(std::find(c.idles.begin(), c.idles.end(), idle), c.idles.end()) << idle;
    }
}

// The daily-bonus highlight starts a second into the start screen, once per scene load.
TEST_F(MenuFixture, DailyBonusHighlightStartsOnce) {
    Arrive();
    StartScreen& screen = *Play().startScreen->GetComponent<StartScreen>();
    ASSERT_TRUE(screen.dailyBonus);
    // The flag is true while the highlight is still to come and drops once it has started.
    // Frames(70) is enough to pass the delay.
    EXPECT_TRUE(screen.dailyBonusActive);
    Frames(70);
    EXPECT_FALSE(screen.dailyBonusActive);
    EXPECT_EQ(screen.dailyBonus->Current(0).AnimationName(), "daily_bonus");
    TapNode(On(Play().startScreen, "Settings"));
    TapNode(On(Play().settings, "Back"));
    Frames(70);
    // Reopening the panel clears the track, and as the flag is already down nothing starts it
    // again, even after the same wait.
    EXPECT_EQ(screen.dailyBonus->Current(0).AnimationName(), "") << "the highlight starts at most once";
}

// The logo's entrance fires its "shot" event, and the start screen answers with the shot sound.
TEST_F(MenuFixture, LogoShotEventPlaysTheShot) {
    Arrive();
    const auto* shot = Play().startScreen->GetComponent<StartScreen>()->shot.Get();
    // Runs until the sound has played once, with 600 frames as the limit, so the test does not
    // depend on the exact moment of the event.
    for (int i = 0; i < 600 && shot->PlayCount() == 0; ++i) Frames(1);
    EXPECT_GT(shot->PlayCount(), 0);
}

// A player with progress from before the notice sees it first; its close button leads to the start screen.
TEST_F(MenuFixture, UpdateNoticeClosesToTheStartScreen) {
    // A stars string with update04Shown left unset is what brings the notice up in place of the
    // start screen.
    store.SetString("stars", "3");
    Arrive();
    ASSERT_TRUE(Play().updateScreen->IsActiveSelf());
    EXPECT_FALSE(Play().startScreen->IsActiveSelf());
    TapNode(On(Play().updateScreen, "Close"));
    EXPECT_FALSE(Play().updateScreen->IsActiveSelf());
    EXPECT_TRUE(Play().startScreen->IsActiveSelf());
}

TEST_F(MenuFixture, ResetProgressForgetsEverythingAndTurnsTheSwitchesBackOn) {
    store.SetInt("musicOn", 0);
    store.SetInt("coins", 40);
    Arrive();
    TapNode(On(Play().startScreen, "Settings"));
    EXPECT_EQ(Play().settings->GetComponent<GameSettings>()->musicText->text, "MUSIC OFF");
    TapNode(On(Play().settings, "ResetProgress"));
    // The keys are removed, not set to 1. The label must change at once, while the settings panel
    // is still open and with no reload.
    EXPECT_FALSE(store.HasKey("coins"));
    EXPECT_FALSE(store.HasKey("musicOn"));
    EXPECT_EQ(Play().settings->GetComponent<GameSettings>()->musicText->text, "MUSIC ON");
}
