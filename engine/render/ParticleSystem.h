#pragma once
#include "engine/render/Affine2.h"
#include "engine/render/DrawItems.h"
#include "engine/render/ParticleEmitter.h"

#include <cstdint>
#include <vector>

namespace engine {

class Renderer;

// CPU particles for one emitter. The same emitter, seed and steps give the same particles.
class ParticleSystem {
public:
    struct Particle {
        Vec2 position; // world or emitter-local, as the emitter's space says
        Vec2 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 0.1f;
        float rotation = 0;      // radians
        float rotationSpeed = 0; // radians per second
    };

    explicit ParticleSystem(ParticleEmitter emitter = {});

    const ParticleEmitter& Emitter() const { return emitter; }
    void SetEmitter(ParticleEmitter value);

    // Starts a cycle from the beginning (bursts at time 0 fire on the next step).
    void Play();
    // Stops spawning; live particles age out.
    void Stop();
    void Clear();
    // Restarts the random sequence.
    void Reseed(uint32_t seed);
    bool IsPlaying() const { return playing; }
    bool IsAlive() const { return playing || !particles.empty(); }

    // `emitterWorld` places newborn particles (world space) or the whole system (local space).
    void Simulate(float dt, const Affine2& emitterWorld = {});
    // One sprite item per particle, `region` scaled to the particle's size (its height follows the region's shape).
    void Submit(Renderer& renderer, const TextureRegion& region, const DrawState& state,
                const Affine2& emitterWorld = {}) const;

    const std::vector<Particle>& Particles() const { return particles; }
    float Time() const { return time; }

private:
    float Random01();
    float Between(FloatRange range);
    void Spawn(int count, const Affine2& emitterWorld);
    void Age(float dt);
    void EmitFor(float from, float to, const Affine2& emitterWorld);

    ParticleEmitter emitter;
    std::vector<Particle> particles;
    uint32_t randomState = 1;
    float time = 0;         // into the current cycle
    float rateCarry = 0;    // fraction of a particle owed to the next step
    bool playing = false;
};

} // namespace engine
