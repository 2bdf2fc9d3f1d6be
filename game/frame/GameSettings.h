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
    engine::Ref<engine::UiImage> soundsImage, musicImage, motionImage, vibrationImage;
    engine::Ref<engine::TextRenderer> soundsText, musicText, motionText, vibrationText;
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
    void MotionClicked();
    void VibrationClicked();
    void Refresh();

    // A switch is on while its key is absent or holds 1.
    static bool IsOn(const char* key);
    // Music off silences the music group, sounds off every other sound; nothing without a device.
    static void ApplySwitches();
    // Less motion: no camera shakes and pushes, no screen flashes. Vibration: a buzz on pecks,
    // fails and wins where the device can. Until the player sets them, reduced motion follows
    // what the system says the player prefers, and vibration is then off.
    static bool ReducedMotion();
    static bool Vibration();
    static void Buzz(int milliseconds); // when vibration is on
    // Deletes every stored key and saves: the next start is a fresh install.
    static void ResetProgress();
};

void BuildGameSettings(Gameplay& gameplay);

} // namespace game
