/*
 * Gives a game object a handle on one sound at a time in the shared SourcePool. Play stores the
 * ticket the pool returns, and the other calls pass that ticket back to reach the sound. Ticket 0,
 * or one whose sound has ended and been reclaimed, matches nothing in the pool, so those calls do
 * nothing. Settings are kept here as well, for the next Play.
 */
#include "engine/audio/AudioSource.h"

#include <utility>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SourcePool.h"

namespace engine {

AudioSource::AudioSource(AudioDevice& device, AudioGroup group) : pool(device.pool), group(group) {}

AudioSource::~AudioSource() { Stop(); }

// The other source is left with no pool and ticket 0, so its destructor does not stop the sound
// that now belongs here.
AudioSource::AudioSource(AudioSource&& other) noexcept
    : pool(std::move(other.pool)), ticket(std::exchange(other.ticket, 0)), clip(std::move(other.clip)), group(other.group),
      volume(other.volume), pitch(other.pitch), loop(other.loop) {}

AudioSource& AudioSource::operator=(AudioSource&& other) noexcept {
    if (this == &other) return *this;
    // The old ticket belongs to the old pool, so stop before either is replaced.
    Stop();
    pool = std::move(other.pool);
    ticket = std::exchange(other.ticket, 0);
    clip = std::move(other.clip);
    group = other.group;
    volume = other.volume;
    pitch = other.pitch;
    loop = other.loop;
    return *this;
}

void AudioSource::SetClip(AudioClip value) {
    Stop();
    clip = std::move(value);
}

void AudioSource::Play() {
    if (!pool) return;
    // Stopping first frees this source's slot, so the pool can use it again for the new play.
    Stop();
    ticket = pool->Start(clip, PlayRequest{group, volume, pitch, loop});
}

void AudioSource::Stop() {
    if (pool && ticket != 0) pool->Stop(ticket);
    ticket = 0;
}

void AudioSource::Pause() {
    if (pool) pool->Pause(ticket);
}

void AudioSource::Resume() {
    if (pool) pool->Resume(ticket);
}

bool AudioSource::IsPlaying() const { return pool && pool->IsPlaying(ticket); }
bool AudioSource::IsPaused() const { return pool && pool->IsPaused(ticket); }

void AudioSource::SetPitch(float value) {
    // Stored as given, while the pool clamps what it plays: after SetPitch(10), Pitch() returns 10
    // and the sound runs at 8.
    pitch = value;
    if (pool) pool->SetPitch(ticket, value);
}

void AudioSource::SetVolume(float value) {
    volume = value;
    if (pool) pool->SetVolume(ticket, value);
}

void AudioSource::SetLoop(bool value) {
    loop = value;
    if (pool) pool->SetLoop(ticket, value);
}

void AudioSource::SetGroup(AudioGroup value) {
    group = value;
    if (pool) pool->SetGroup(ticket, value);
}

} // namespace engine
