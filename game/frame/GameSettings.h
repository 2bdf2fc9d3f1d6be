#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/TextRenderer.h"
#include "game/level/Sound.h"

namespace game {

class Gameplay;

// The settings screen: the sounds and music switches, kept in the saved game.
class GameSettings : public engine::Behaviour<GameSettings> {
public:
    engine::Ref<engine::UiImage> soundsImage, musicImage;
    engine::Ref<engine::TextRenderer> soundsText, musicText;
    const char* soundsOnSprite = "buttons/sound_on";
    const char* soundsOffSprite = "buttons/sound_off";
    const char* musicOnSprite = "buttons/music_on";
    const char* musicOffSprite = "buttons/music_off";
    SoundRef click;

    void OnEnable() override { Refresh(); }
    void Update() override;

    void CloseSettings();
    void SoundsClicked();
    void MusicClicked();
    void Refresh();

    // A switch is on while its key is absent or holds 1.
    static bool IsOn(const char* key);
    // Music off silences the music group, sounds off every other sound; nothing without a device.
    static void ApplySwitches();
    // Deletes every stored key and saves: the next start is a fresh install.
    static void ResetProgress();
};

void BuildGameSettings(Gameplay& gameplay);

} // namespace game
