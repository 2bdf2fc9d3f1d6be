/*
 * Simulates the particles of one emitter and submits them as sprites. Each Simulate step ages the
 * living particles first and then, while playing, lets EmitFor spawn what the elapsed part of the
 * cycle owes. Submit changes nothing; it derives size, colour and placement from each particle's
 * age. Random values come from one generator state, so a given seed and the same sequence of calls
 * repeat the same effect.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kTwoPi = 6.28318530717958647692f;
constexpr float kRadians = kTwoPi / 360.0f;

} // namespace

ParticleSystem::ParticleSystem(ParticleEmitter emitter_) { SetEmitter(std::move(emitter_)); }

void ParticleSystem::SetEmitter(ParticleEmitter value) {
    emitter = std::move(value);
    // Spawn never grows the list past this cap, so spawning does not reallocate. Particles already
    // alive stay.
    particles.reserve(static_cast<size_t>(std::max(emitter.maxParticles, 0)));
    Reseed(emitter.seed);
}

// Restarts the cycle and drops the owed fraction of a particle, but keeps living particles and the
// random state.
void ParticleSystem::Play() {
    playing = true;
    time = 0;
    rateCarry = 0;
}

void ParticleSystem::Stop() { playing = false; }

void ParticleSystem::Clear() { particles.clear(); }

void ParticleSystem::Reseed(uint32_t seed) {
    // Spread small seeds apart; xorshift must never hold zero.
    randomState = seed * 747796405u + 2891336453u;
    if (randomState == 0) randomState = 0x9E3779B9u;
}

float ParticleSystem::Random01() {
    uint32_t x = randomState;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    randomState = x;
    // Keeps the top 24 bits, which a float holds exactly, so the result stays below 1: at most
    // 16777215 / 16777216.
    return static_cast<float>(x >> 8) * (1.0f / 16777216.0f);
}

float ParticleSystem::Between(FloatRange range) { return range.min + (range.max - range.min) * Random01(); }

void ParticleSystem::Spawn(int count, const Affine2& emitterWorld) {
    const size_t cap = static_cast<size_t>(std::max(emitter.maxParticles, 0));
    for (int i = 0; i < count && particles.size() < cap; ++i) {
        Particle p;
        Vec2 offset{0, 0};
        if (emitter.shape == EmitterShape::Circle && emitter.radius > 0) {
            const float angle = Random01() * kTwoPi;
            const float reach = emitter.radius * std::sqrt(Random01()); // even over the disc's area
            offset = {std::cos(angle) * reach, std::sin(angle) * reach};
        }
        // The cone is centred on the direction: 90 with a coneAngle of 30 gives headings from 75
        // to 105 degrees.
        const float heading = (emitter.direction + (Random01() - 0.5f) * emitter.coneAngle) * kRadians;
        Vec2 direction{std::cos(heading), std::sin(heading)};
        const float speed = Between(emitter.speed);
        // The lower bound keeps the division by lifetime in Submit finite.
        p.lifetime = std::max(Between(emitter.lifetime), 1e-4f);
        p.size = Between(emitter.size);
        p.rotation = Between(emitter.rotation) * kRadians;
        p.rotationSpeed = Between(emitter.rotationSpeed) * kRadians;
        // World particles take the emitter's transform once, at birth. The direction is brought
        // back to unit length so the emitter's scale moves the spawn point but does not alter
        // speed. Local particles stay untransformed until Submit.
        if (emitter.space == SimulationSpace::World) {
            p.position = emitterWorld.Apply(offset);
            const Vec2 turned = emitterWorld.ApplyVector(direction);
            const float length = turned.Length();
            if (length > 0) direction = turned / length;
            p.rotation += std::atan2(emitterWorld.b, emitterWorld.a);
        } else {
            p.position = offset;
        }
        p.velocity = direction * speed;
        particles.push_back(p);
    }
}

void ParticleSystem::Age(float dt) {
    for (size_t i = 0; i < particles.size();) {
        Particle& p = particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // Fills the gap with the last particle instead of shifting the rest, so order is not
            // kept. The index stays put because the moved particle has not been aged yet.
            p = particles.back();
            particles.pop_back();
            continue;
        }
        p.velocity += emitter.gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.rotationSpeed * dt;
        ++i;
    }
}

// Spawns what the cycle owes between `from` and `to`, wrapping into new cycles when looping.
void ParticleSystem::EmitFor(float from, float to, const Affine2& emitterWorld) {
    const float duration = emitter.duration > 0 ? emitter.duration : 1.0f;
    // Each pass handles one cycle. With duration 1, a step from 0.9 to 1.2 emits for 0.9 to 1,
    // then wraps and emits for 0 to 0.2. The limit bounds the work when a step spans very many
    // cycles.
    for (int cycles = 0; cycles < 1000; ++cycles) {
        const float end = std::min(to, duration);
        for (const ParticleBurst& burst : emitter.bursts) {
            // The start is included and the end is not, so a burst on the border between two steps
            // fires once, in the later step.
            if (burst.time >= from && burst.time < end) Spawn(burst.count, emitterWorld);
        }
        // Carries the fraction over between steps. At rate 10 and 0.016 s a step owes 0.16, so the
        // seventh step reaches 1.12, spawns one and keeps 0.12.
        rateCarry += emitter.rate * (end - from);
        const float whole = std::floor(rateCarry);
        rateCarry -= whole;
        Spawn(static_cast<int>(whole), emitterWorld);
        if (to < duration) {
            time = to;
            return;
        }
        if (!emitter.loop) {
            time = duration;
            playing = false;
            return;
        }
        from = 0;
        to -= duration;
        time = 0;
        // A step ending exactly on the cycle's end stops here with time 0, leaving bursts at 0 to
        // the next step.
        if (!(to > 0)) return;
    }
}

void ParticleSystem::Simulate(float dt, const Affine2& emitterWorld) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(dt > 0)) return;
    // Ageing comes first so that new particles are drawn at age 0 in the step that spawns them.
    Age(dt);
    if (playing) EmitFor(time, time + dt, emitterWorld);
}

void ParticleSystem::Submit(Renderer& renderer, const TextureRegion& region, const DrawState& state,
                            const Affine2& emitterWorld) const {
    const bool local = emitter.space == SimulationSpace::Local;
    // The particle's size is the sprite's width; the height follows the region's proportions.
    const float aspect = region.width > 0 ? region.height / region.width : 1.0f;
    SpriteItem sprite;
    sprite.state = state;
    sprite.region = region;
    for (const Particle& p : particles) {
        // Stays below 1, since Age removes particles that have reached their lifetime.
        const float life = p.age / p.lifetime;
        const float size = p.size * (emitter.sizeStart + (emitter.sizeEnd - emitter.sizeStart) * life);
        if (!(size > 0)) continue; // a zero size would mean "the region's own size" to the sprite
        const Affine2 placed = Affine2::Trs(p.position, p.rotation, {1, 1});
        sprite.world = local ? emitterWorld * placed : placed;
        sprite.size = {size, size * aspect};
        sprite.tint = emitter.ColorAt(life);
        renderer.Submit(sprite);
    }
}

} // namespace engine
