#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Drawable.h"

namespace engine {

// A particle effect on a node: bursts, debris, confetti. Simulated in scaled game time.
class ParticlePlayer : public Behaviour<ParticlePlayer> {
public:
    std::string effect;         // content/particles/<effect>.json; empty keeps `emitter` as set in code
    ParticleEmitter emitter;
    std::string atlas = "level";
    std::string region;         // empty draws soft round dots
    bool playOnAwake = false;
    DrawSettings draw;

    ParticlePlayer() = default;
    ParticlePlayer(const ParticlePlayer& other);

    void Awake() override;
    void Update() override;

    void Play();
    void Stop();
    void Clear();
    bool IsAlive() const { return system.IsAlive(); }
    const ParticleSystem& System() const { return system; }
    int PlayCount() const { return playCount; }

private:
    ParticleSystem system;
    int playCount = 0;
};

} // namespace engine
