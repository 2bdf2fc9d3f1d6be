#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioGroup.h"
#include "engine/core/Component.h"

namespace engine {

class AudioDevice;
class AudioSource;
class SoundBank;

// A sound on a node: a synthesised effect or a music track from the sound bank, by name.
// With no audio device (headless, no sound card) it plays silently and still counts.
class SoundSource : public Behaviour<SoundSource> {
public:
    std::string clip;                   // content/sounds/<clip>.json, or a song for music
    AudioGroup group = AudioGroup::Effects;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = false;

    SoundSource();
    SoundSource(const SoundSource& other);
    ~SoundSource() override;

    void Awake() override;
    void OnDisable() override;

    void Play();
    void Stop();
    bool IsPlaying() const;
    void SetPitch(float value);
    void SetVolume(float value);
    int PlayCount() const { return playCount; }

    // The program installs these once; tests and headless runs may leave them empty.
    static void Install(AudioDevice* device, SoundBank* bank);
    static AudioDevice* Device();
    static SoundBank* Bank();

private:
    std::unique_ptr<AudioSource> source;
    int playCount = 0;
    bool playing = false; // when silent, "playing" lasts until Stop for loops, else one frame
};

} // namespace engine
