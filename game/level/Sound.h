#pragma once
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class SoundSource;
}

namespace game {

// Sounds are optional parts of the scene: a missing one is skipped.
using SoundRef = engine::Ref<engine::SoundSource>;

void PlaySound(const SoundRef& sound);
void StopSound(const SoundRef& sound);
void SetSoundPitch(const SoundRef& sound, float pitch);
// Plays one entry drawn uniformly (rand[0, count)); nothing for an empty list.
void PlayRandomSound(const std::vector<SoundRef>& sounds);

} // namespace game
