#pragma once
#include "engine/render/Color.h"
#include "engine/render/Vec2.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct FloatRange {
    float min = 0, max = 0;
};

struct ParticleBurst {
    float time = 0; // seconds into each cycle
    int count = 0;
};

struct ParticleColorKey {
    float time = 0; // 0..1 of a particle's life
    Color color;
};

enum class EmitterShape : uint8_t { Point, Circle };
// World: particles stay where they were born when the emitter moves. Local: they move with it.
enum class SimulationSpace : uint8_t { World, Local };

// How an emitter spawns and ages particles. Angles in degrees, counter-clockwise from +x.
struct ParticleEmitter {
    float duration = 1; // one cycle, seconds
    bool loop = true;
    float rate = 10; // particles per second while a cycle runs
    std::vector<ParticleBurst> bursts;
    int maxParticles = 100;
    FloatRange lifetime{1, 1};
    FloatRange speed{1, 1};
    float direction = 90;
    float coneAngle = 0; // full width of the cone around `direction`
    Vec2 gravity{0, 0};
    FloatRange size{0.1f, 0.1f};
    float sizeStart = 1; // multipliers of the start size over life
    float sizeEnd = 1;
    std::vector<ParticleColorKey> colorOverLife; // 2 to 4 keys sorted by time; empty is white
    FloatRange rotation{0, 0};
    FloatRange rotationSpeed{0, 0}; // degrees per second
    EmitterShape shape = EmitterShape::Point;
    float radius = 0; // Circle: spawn anywhere inside
    SimulationSpace space = SimulationSpace::World;
    uint32_t seed = 1;

    // Null when the text is broken; every fault is logged as "<name>: <field>: <what>".
    static std::optional<ParticleEmitter> Parse(const std::string& name, std::string_view json);
    static std::optional<ParticleEmitter> Load(const std::string& path);

    Color ColorAt(float lifeFraction) const;
};

} // namespace engine
