/*
 * Opens an OpenAL output device and context, then hands the work on sounds to a SourcePool that
 * AudioSource objects share. If the device or context fails, the pool is made inactive, so the
 * forwarding methods work without checking for a device. Global volume is the one setting applied
 * here, on the listener. Update has to be called regularly so that finished sounds give their
 * sources back.
 */
#include "engine/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>

#include "engine/audio/SourcePool.h"
#include "engine/core/Log.h"

namespace engine {

AudioDevice::AudioDevice() : AudioDevice(AudioDeviceOptions{}) {}

AudioDevice::AudioDevice(const AudioDeviceOptions& options) {
    // A null name asks OpenAL for its default device.
    const char* wanted = options.deviceName.empty() ? nullptr : options.deviceName.c_str();
    ALCdevice* alDevice = alcOpenDevice(wanted);
    const std::string label = wanted ? " '" + options.deviceName + "'" : "";
    if (alDevice == nullptr) {
        Log::Warning("Audio: no output device" + label + ", running silent");
        pool = std::make_shared<SourcePool>(false, options.maxSources);
        return;
    }
    ALCcontext* alContext = alcCreateContext(alDevice, nullptr);
    if (alContext == nullptr || alcMakeContextCurrent(alContext) == ALC_FALSE) {
        // A context may exist yet fail to become current. It goes before the device, which cannot
        // be closed while it still has contexts.
        if (alContext != nullptr) alcDestroyContext(alContext);
        alcCloseDevice(alDevice);
        Log::Warning("Audio: the output device" + label + " gave no context, running silent");
        pool = std::make_shared<SourcePool>(false, options.maxSources);
        return;
    }
    device = alDevice;
    context = alContext;
    const ALCchar* reported = alcGetString(alDevice, ALC_DEVICE_SPECIFIER);
    name = reported ? reported : "";
    Log::Info("Audio: playing on '" + name + "'");
    pool = std::make_shared<SourcePool>(true, options.maxSources);
}

AudioDevice::~AudioDevice() {
    // The pool deletes its sources and buffers first, while the context is still current.
    // AudioSource objects may keep the pool alive after this, but by then it is inactive.
    pool->Shutdown();
    if (context == nullptr) return;
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context));
    alcCloseDevice(static_cast<ALCdevice*>(device));
}

void AudioDevice::SetGlobalVolume(float volume) {
    globalVolume = std::max(0.0f, volume);
    // Listener gain scales the whole mix, so no slot needs updating.
    if (IsOpen()) alListenerf(AL_GAIN, globalVolume);
}

void AudioDevice::SetGroupVolume(AudioGroup group, float volume) { pool->SetGroupVolume(group, volume); }
float AudioDevice::GroupVolume(AudioGroup group) const { return pool->GroupVolume(group); }
void AudioDevice::SetGroupMuted(AudioGroup group, bool muted) { pool->SetGroupMuted(group, muted); }
bool AudioDevice::IsGroupMuted(AudioGroup group) const { return pool->IsGroupMuted(group); }
void AudioDevice::PauseAll() { pool->PauseAll(); }
void AudioDevice::ResumeAll() { pool->ResumeAll(); }
bool AudioDevice::IsPausedAll() const { return pool->IsPausedAll(); }
void AudioDevice::Update() { pool->Update(); }
int AudioDevice::PlayingCount() const { return pool->PlayingCount(); }

void AudioDevice::PlayOneShot(const AudioClip& clip, AudioGroup group, float volume, float pitch) {
    // The ticket is dropped, so nobody can stop this sound later. It does not loop, so it ends by
    // itself and Update reclaims its source.
    pool->Start(clip, PlayRequest{group, volume, pitch, false});
}

} // namespace engine
