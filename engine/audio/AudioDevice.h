#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioGroup.h"

namespace engine {

class SourcePool;

struct AudioDeviceOptions {
    std::string deviceName; // empty: the system's default output
    int maxSources = 32;
};

// The output device and its context. Without a device the game runs silent: the log says so
// once and every call, here and on the sources, does nothing.
// One device at a time: it makes its context the current one.
class AudioDevice {
public:
    AudioDevice();
    explicit AudioDevice(const AudioDeviceOptions& options);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool IsOpen() const { return context != nullptr; }
    const std::string& Name() const { return name; }

    void SetGlobalVolume(float volume);
    float GlobalVolume() const { return globalVolume; }
    void SetGroupVolume(AudioGroup group, float volume);
    float GroupVolume(AudioGroup group) const;
    void SetGroupMuted(AudioGroup group, bool muted);
    bool IsGroupMuted(AudioGroup group) const;

    // For when the application goes to the background; sounds carry on where they were.
    void PauseAll();
    void ResumeAll();
    bool IsPausedAll() const;

    // Fire and forget: several copies of one clip may overlap.
    void PlayOneShot(const AudioClip& clip, AudioGroup group = AudioGroup::Effects, float volume = 1.0f, float pitch = 1.0f);

    // Once a frame: returns finished sources to the pool.
    void Update();
    int PlayingCount() const;

private:
    friend class AudioSource; // sources share the pool and outlive the device safely

    void* device = nullptr;  // ALCdevice
    void* context = nullptr; // ALCcontext
    std::string name;
    float globalVolume = 1.0f;
    std::shared_ptr<SourcePool> pool;
};

} // namespace engine
