#include "game/level/Sound.h"

#include "engine/core/Random.h"

#if __has_include("engine/scene/SoundSource.h")
#include "engine/scene/SoundSource.h"
#define GRIBBLET_HAS_SOUND_SOURCE 1
#endif

namespace game {

void PlaySound(const SoundRef& sound) {
#ifdef GRIBBLET_HAS_SOUND_SOURCE
    if (engine::SoundSource* s = sound.Get()) s->Play();
#else
    (void)sound;
#endif
}

void StopSound(const SoundRef& sound) {
#ifdef GRIBBLET_HAS_SOUND_SOURCE
    if (engine::SoundSource* s = sound.Get()) s->Stop();
#else
    (void)sound;
#endif
}

void SetSoundPitch(const SoundRef& sound, float pitch) {
#ifdef GRIBBLET_HAS_SOUND_SOURCE
    if (engine::SoundSource* s = sound.Get()) s->SetPitch(pitch);
#else
    (void)sound;
    (void)pitch;
#endif
}

void PlayRandomSound(const std::vector<SoundRef>& sounds) {
    if (sounds.empty()) return;
    PlaySound(sounds[size_t(engine::Random::Range(0, int(sounds.size())))]);
}

} // namespace game
