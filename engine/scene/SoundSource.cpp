/*
 * Plays a named clip for a node through one device and sound bank shared by all sources. The
 * settings are plain fields that Play pushes to an AudioSource, made on the first Play that has a
 * device, a bank and a clip name. Without one, a play count and a flag still record what was
 * asked.
 */
#include "engine/scene/SoundSource.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"

namespace engine {
namespace {
AudioDevice* installedDevice = nullptr;
SoundBank* installedBank = nullptr;
} // namespace

SoundSource::SoundSource() = default;

SoundSource::SoundSource(const SoundSource& other)
    : Behaviour<SoundSource>(other), clip(other.clip), group(other.group), volume(other.volume), pitch(other.pitch),
      loop(other.loop), playOnAwake(other.playOnAwake) {}

SoundSource::~SoundSource() = default;

void SoundSource::Install(AudioDevice* device, SoundBank* bank) {
    installedDevice = device;
    installedBank = bank;
}
AudioDevice* SoundSource::Device() { return installedDevice; }
SoundBank* SoundSource::Bank() { return installedBank; }

void SoundSource::Awake() {
    if (playOnAwake) Play();
}

void SoundSource::OnDisable() { Stop(); }

void SoundSource::Play() {
    ++playCount;
    playing = true;
    if (installedDevice == nullptr || installedBank == nullptr || clip.empty()) return;
    if (!source) source = std::make_unique<AudioSource>(*installedDevice, group);
    // The group field may have changed since the source was made, so it is sent again.
    source->SetGroup(group);
    source->SetClip(group == AudioGroup::Music ? installedBank->Music(clip) : installedBank->Sound(clip));
    source->SetLoop(loop);
    source->SetPitch(pitch);
    source->SetVolume(volume);
    source->Play();
}

void SoundSource::Stop() {
    playing = false;
    if (source) source->Stop();
}

bool SoundSource::IsPlaying() const {
    if (source) return source->IsPlaying();
    // With no source, a looping clip counts as playing until Stop, while a one-shot reports false
    // even right after Play.
    return playing && loop;
}

void SoundSource::SetPitch(float value) {
    pitch = value;
    if (source) source->SetPitch(value);
}

void SoundSource::SetVolume(float value) {
    volume = value;
    if (source) source->SetVolume(value);
}

} // namespace engine
