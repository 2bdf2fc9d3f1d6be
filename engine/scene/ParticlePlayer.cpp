/*
 * Drives a node's particle system: Awake gives it an emitter and a seed, Update steps it while it
 * is alive, and Play restarts it from empty.
 */
#include "engine/scene/ParticlePlayer.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/Content.h"

namespace engine {

// Copies the settings only; the copy starts with a fresh system and a play count of 0.
ParticlePlayer::ParticlePlayer(const ParticlePlayer& other)
    : Behaviour<ParticlePlayer>(other), effect(other.effect), emitter(other.emitter), atlas(other.atlas),
      region(other.region), playOnAwake(other.playOnAwake), draw(other.draw) {}

void ParticlePlayer::Awake() {
    if (!effect.empty()) {
        // A failed load leaves the emitter set in code.
        if (auto loaded = Content::Particles(effect)) emitter = *loaded;
    }
    system.SetEmitter(emitter);
    // Drawn from the global generator, so a seeded run replays the same bursts.
    system.Reseed(Random::NextUInt());
    if (playOnAwake) Play();
}

void ParticlePlayer::Update() {
    if (system.IsAlive()) system.Simulate(Time::DeltaTime(), GetNode()->GetWorldMatrix());
}

void ParticlePlayer::Play() {
    ++playCount;
    system.Clear();
    system.Play();
}

void ParticlePlayer::Stop() { system.Stop(); }
void ParticlePlayer::Clear() { system.Clear(); }

} // namespace engine
