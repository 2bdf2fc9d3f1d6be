#pragma once
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioGroup.h"

namespace engine {

class AudioDevice;
class SourcePool;

// A sound emitter owned by a game object. It holds an OpenAL source only while it plays,
// so any number may exist. Settings apply at once to a playing sound and to later plays.
class AudioSource {
public:
    AudioSource() = default; // not attached: plays nothing
    explicit AudioSource(AudioDevice& device, AudioGroup group = AudioGroup::Effects);
    ~AudioSource();
    AudioSource(AudioSource&& other) noexcept;
    AudioSource& operator=(AudioSource&& other) noexcept;
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    void SetClip(AudioClip clip);
    const AudioClip& Clip() const { return clip; }

    // From the start, cutting off this source's previous play.
    void Play();
    void Stop();
    void Pause();
    void Resume();
    // True from Play until the sound ends or is stopped or paused here (an application pause does not count).
    bool IsPlaying() const;
    bool IsPaused() const;

    void SetPitch(float value);
    float Pitch() const { return pitch; }
    void SetVolume(float value);
    float Volume() const { return volume; }
    void SetLoop(bool value);
    bool Loop() const { return loop; }
    void SetGroup(AudioGroup value);
    AudioGroup Group() const { return group; }

private:
    std::shared_ptr<SourcePool> pool;
    uint64_t ticket = 0;
    AudioClip clip;
    AudioGroup group = AudioGroup::Effects;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
};

} // namespace engine
