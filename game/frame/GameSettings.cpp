/*
 * Keeps four player switches in the saved game and shows them on the settings panel. A press
 * changes the stored value and then calls Refresh, which reads everything back from the store,
 * redraws the buttons and passes the mute state to the audio device, so the store is the only
 * record of a switch. Sounds and music count as on until set, while motion and vibration start
 * from the system's preference. The static queries work without a panel.
 */
#include "game/frame/GameSettings.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Input.h"
#include "engine/core/Node.h"
#include "engine/platform/SystemActions.h"
#include "engine/scene/SoundSource.h"
#include "game/frame/GameStore.h"
#include "game/level/Gameplay.h"
#include "game/screens/BackKey.h"
#include "game/screens/StartScreen.h"

namespace game {
namespace {
// Stored in players' saved games: a changed key would lose their choice and bring back the
// default.
constexpr const char* soundsKey = "shotsOn";
constexpr const char* musicKey = "musicOn";
// Our own keys, apart from the ones the saved game has always had.
constexpr const char* motionKey = "settings.reducedMotion";
constexpr const char* vibrationKey = "settings.vibration";

// Only a stored 1 is on; the fallback counts just while the key is absent, so a stored 0 wins over
// the system's preference.
bool SwitchOr(const char* key, bool fallback) { return Store().HasKey(key) ? Store().GetInt(key) == 1 : fallback; }

void Set(const char* key, bool on) {
    Store().SetInt(key, on ? 1 : 0);
    Store().Save();
}

// An absent or 1 value turns off, anything else turns on.
void Toggle(const char* key) {
    // An absent key has to become 0, since IsOn reads absence as on: the first press stores 0, the
    // next 1. A stray 7 reads as off, so it becomes 1.
    Store().SetInt(key, Store().HasKey(key) && Store().GetInt(key) != 1 ? 1 : 0);
    Store().Save();
}
} // namespace

bool GameSettings::IsOn(const char* key) { return !Store().HasKey(key) || Store().GetInt(key) == 1; }

bool GameSettings::ReducedMotion() { return SwitchOr(motionKey, engine::System().PrefersReducedMotion()); }

// The fallback is the opposite of the one for motion: a player who asks the system for less motion
// gets no buzz until switching it on here.
bool GameSettings::Vibration() { return SwitchOr(vibrationKey, !engine::System().PrefersReducedMotion()); }

void GameSettings::Buzz(int milliseconds) {
    if (Vibration()) engine::System().Vibrate(milliseconds);
}

void GameSettings::ApplySwitches() {
    engine::AudioDevice* device = engine::SoundSource::Device();
    // Without a device the switches are still stored; they reach the sound only when this runs
    // again with one.
    if (device == nullptr) return;
    // The device takes a muted flag, hence the negation.
    device->SetGroupMuted(engine::AudioGroup::Music, !IsOn(musicKey));
    device->SetGroupMuted(engine::AudioGroup::Effects, !IsOn(soundsKey));
}

void GameSettings::Update() {
    if (BackPressed()) CloseSettings();
}

void GameSettings::CloseSettings() {
    PlaySound(click);
    if (Gameplay* gameplay = Gameplay::Instance()) gameplay->CloseSettings();
}

void GameSettings::SoundsClicked() {
    PlaySound(click);
    Toggle(soundsKey);
    Refresh();
}

void GameSettings::MusicClicked() {
    PlaySound(click);
    Toggle(musicKey);
    Refresh();
}

void GameSettings::MotionClicked() {
    PlaySound(click);
    // Toggle would not do here, because an absent key may mean off. With no system preference,
    // motion reads false and the first press must store 1; Toggle would store 0 and nothing would
    // change on screen.
    Set(motionKey, !ReducedMotion());
    Refresh();
}

void GameSettings::VibrationClicked() {
    PlaySound(click);
    Set(vibrationKey, !Vibration());
    Refresh();
}

// The image and text refs are checked one by one because OnEnable also calls this, possibly before
// BuildGameSettings has filled them.
void GameSettings::Refresh() {
    const bool sounds = IsOn(soundsKey);
    const bool music = IsOn(musicKey);
    if (soundsImage) soundsImage->region = sounds ? soundsOnSprite : soundsOffSprite;
    if (musicImage) musicImage->region = music ? musicOnSprite : musicOffSprite;
    if (soundsText) soundsText->text = sounds ? "SOUNDS ON" : "SOUNDS OFF";
    if (musicText) musicText->text = music ? "MUSIC ON" : "MUSIC OFF";
    const bool calm = ReducedMotion(), buzz = Vibration();
    if (motionImage) motionImage->region = calm ? "services/toggle_on" : "services/toggle_off";
    if (vibrationImage) vibrationImage->region = buzz ? "services/toggle_on" : "services/toggle_off";
    if (motionText) motionText->text = calm ? "LESS MOTION ON" : "LESS MOTION OFF";
    if (vibrationText) vibrationText->text = buzz ? "VIBRATION ON" : "VIBRATION OFF";
    ApplySwitches();
}

// Coins and stars go along with the switches. With their keys gone, sounds and music read as on,
// and motion and vibration follow the system again.
void GameSettings::ResetProgress() {
    Store().DeleteAll();
    Store().Save();
}

void BuildGameSettings(Gameplay& gameplay) {
    using engine::Node;
    Node* panel = gameplay.settings.Get();
    if (panel == nullptr) return;
    GameSettings* settings = panel->GetComponent<GameSettings>();
    // BuildLevelScene has already added the component, and it is reused: a second one would run
    // its own Update for the back key.
    if (settings == nullptr) settings = panel->AddComponent<GameSettings>();
    menu::FullScreen(*panel);
    // The button callbacks hold this ref instead of the raw pointer, and check it on each press in
    // case the component is gone by then.
    const engine::Ref<GameSettings> self(settings);
    // Each row ties a button to the refs it fills and the method it calls, so a new switch needs a
    // row here as well as its lines in Refresh.
    const struct {
        const char* name;
        float y;
        engine::Ref<engine::UiImage>* image;
        engine::Ref<engine::TextRenderer>* text;
        void (GameSettings::*action)();
        engine::Vec2 size;
    } switches[] = {
        {"Sounds", 300, &settings->soundsImage, &settings->soundsText, &GameSettings::SoundsClicked, {150, 150}},
        {"Music", 120, &settings->musicImage, &settings->musicText, &GameSettings::MusicClicked, {150, 150}},
        {"Motion", -40, &settings->motionImage, &settings->motionText, &GameSettings::MotionClicked, {140, 76}},
        {"Vibration", -160, &settings->vibrationImage, &settings->vibrationText, &GameSettings::VibrationClicked,
         {140, 76}}};
    for (const auto& s : switches) {
        Node* button = menu::Ui(*panel, s.name, {0.5f, 0.5f}, {-150, s.y}, s.size);
        *s.image = menu::Image(*button, "buttons/sound_on");
        *s.text = menu::Text(*menu::Ui(*panel, "Label", {0.5f, 0.5f}, {110, s.y}, {340, 70}), "", 44);
        // The table is local and the callback outlives it, so the method pointer is copied out of
        // the row.
        auto action = s.action;
        menu::Press(*button, [self, action] {
            if (GameSettings* g = self.Get()) (g->*action)();
        });
    }
    Node* reset = menu::Ui(*panel, "ResetProgress", {0.5f, 0.5f}, {0, -330}, {460, 80});
    menu::Text(*reset, "RESET PROGRESS", 40);
    menu::Press(*reset, [self] {
        GameSettings::ResetProgress();
        if (GameSettings* g = self.Get()) {
            PlaySound(g->click);
            g->Refresh(); // the switches are back to on
        }
    });
    Node* back = menu::Ui(*panel, "Back", {0, 1}, {80, -80}, {110, 110});
    menu::Image(*back, "buttons/home");
    menu::Press(*back, [self] {
        if (GameSettings* g = self.Get()) g->CloseSettings();
    });
    settings->click = menu::Sound(*panel, "click");
    // Every button was made with the same sprite and an empty label; this gives each its real
    // look.
    settings->Refresh();
}

} // namespace game
