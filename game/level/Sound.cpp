/*
 * Null-checked wrappers around optional sound sources, so callers can play, stop or repitch a
 * sound without testing the reference themselves.
 */
#include "game/level/Sound.h"

#include "engine/core/Random.h"
#include "engine/scene/SoundSource.h"

namespace game {

void PlaySound(const SoundRef& sound) {
    if (engine::SoundSource* s = sound.Get()) s->Play();
}

void StopSound(const SoundRef& sound) {
    if (engine::SoundSource* s = sound.Get()) s->Stop();
}

void SetSoundPitch(const SoundRef& sound, float pitch) {
    if (engine::SoundSource* s = sound.Get()) s->SetPitch(pitch);
}

void PlayRandomSound(const std::vector<SoundRef>& sounds) {
    if (sounds.empty()) return;
    // With three entries the index is 0, 1 or 2.
    PlaySound(sounds[size_t(engine::Random::Range(0, int(sounds.size())))]);
}

} // namespace game
