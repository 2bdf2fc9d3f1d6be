#include "game/frame/GameSettings.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Input.h"
#include "engine/core/Node.h"
#include "engine/scene/SoundSource.h"
#include "game/frame/GameStore.h"
#include "game/level/Gameplay.h"
#include "game/screens/StartScreen.h"
#include "game/screens/BackKey.h"

namespace game {
namespace {
constexpr const char* soundsKey = "shotsOn";
constexpr const char* musicKey = "musicOn";

// An absent or 1 value turns off, anything else turns on.
void Toggle(const char* key) {
    Store().SetInt(key, Store().HasKey(key) && Store().GetInt(key) != 1 ? 1 : 0);
    Store().Save();
}
} // namespace

bool GameSettings::IsOn(const char* key) { return !Store().HasKey(key) || Store().GetInt(key) == 1; }

void GameSettings::ApplySwitches() {
    engine::AudioDevice* device = engine::SoundSource::Device();
    if (device == nullptr) return;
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

void GameSettings::Refresh() {
    const bool sounds = IsOn(soundsKey);
    const bool music = IsOn(musicKey);
    if (soundsImage) soundsImage->region = sounds ? soundsOnSprite : soundsOffSprite;
    if (musicImage) musicImage->region = music ? musicOnSprite : musicOffSprite;
    if (soundsText) soundsText->text = sounds ? "SOUNDS ON" : "SOUNDS OFF";
    if (musicText) musicText->text = music ? "MUSIC ON" : "MUSIC OFF";
    ApplySwitches();
}

void GameSettings::ResetProgress() {
    Store().DeleteAll();
    Store().Save();
}

void BuildGameSettings(Gameplay& gameplay) {
    using engine::Node;
    Node* panel = gameplay.settings.Get();
    if (panel == nullptr) return;
    GameSettings* settings = panel->GetComponent<GameSettings>();
    if (settings == nullptr) settings = panel->AddComponent<GameSettings>();
    menu::FullScreen(*panel);
    const engine::Ref<GameSettings> self(settings);
    const struct {
        const char* name;
        float y;
        engine::Ref<engine::UiImage>* image;
        engine::Ref<engine::TextRenderer>* text;
        void (GameSettings::*action)();
    } switches[] = {{"Sounds", 150, &settings->soundsImage, &settings->soundsText, &GameSettings::SoundsClicked},
                    {"Music", -50, &settings->musicImage, &settings->musicText, &GameSettings::MusicClicked}};
    for (const auto& s : switches) {
        Node* button = menu::Ui(*panel, s.name, {0.5f, 0.5f}, {-150, s.y}, {150, 150});
        *s.image = menu::Image(*button, "buttons/sound_on");
        *s.text = menu::Text(*menu::Ui(*panel, "Label", {0.5f, 0.5f}, {110, s.y}, {340, 70}), "", 44);
        auto action = s.action;
        menu::Press(*button, [self, action] {
            if (GameSettings* g = self.Get()) (g->*action)();
        });
    }
    Node* reset = menu::Ui(*panel, "ResetProgress", {0.5f, 0.5f}, {0, -260}, {460, 80});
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
    settings->Refresh();
}

} // namespace game
