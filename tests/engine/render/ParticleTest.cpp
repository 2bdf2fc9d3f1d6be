/*
 * Drives particle systems with fixed time steps and checks how many particles exist, where they
 * are and when they die, then checks the emitter's JSON loading and its errors. A system is built
 * from an emitter, started with Play and advanced with Simulate, which spawns, moves and removes
 * particles. Exact counts depend on the step being a power of two. Only the last test needs a
 * graphics context, to see particles turned into sprites.
 */
#include "GlTestContext.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTarget.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace engine::test {
namespace {

// A power of two, so simulated time adds up exactly and burst times are hit on a known step.
constexpr float kStep = 1.0f / 64.0f;

// A busy emitter with ranges for life, speed, size and spin, so that a different seed gives
// visibly different particles.
ParticleEmitter Fountain() {
    ParticleEmitter e;
    e.rate = 20;
    e.bursts = {{0, 10}};
    e.maxParticles = 500;
    e.lifetime = {0.5f, 2.0f};
    e.speed = {1, 4};
    e.coneAngle = 90;
    e.gravity = {0, -9.8f};
    e.size = {0.1f, 0.3f};
    e.rotationSpeed = {-90, 90};
    e.shape = EmitterShape::Circle;
    e.radius = 0.5f;
    e.seed = 42;
    return e;
}

void Step(ParticleSystem& system, int steps, const Affine2& world = {}) {
    for (int i = 0; i < steps; ++i) system.Simulate(kStep, world);
}

// Compares exactly, with no tolerance, and in storage order, since equal seeds and steps must
// repeat the same arithmetic. Only position, velocity, size and age are looked at.
bool SameParticles(const ParticleSystem& a, const ParticleSystem& b) {
    if (a.Particles().size() != b.Particles().size()) return false;
    for (size_t i = 0; i < a.Particles().size(); ++i) {
        const auto& p = a.Particles()[i];
        const auto& q = b.Particles()[i];
        if (!(p.position == q.position) || !(p.velocity == q.velocity) || p.size != q.size || p.age != q.age) return false;
    }
    return true;
}

TEST(ParticleSystem, SameSeedAndStepsGiveTheSameParticles) {
    ParticleSystem a(Fountain()), b(Fountain());
    a.Play();
    b.Play();
    // 90 steps are about 1.4 s, longer than the shortest life of 0.5 s, so removal of dead
    // particles has to be repeatable too.
    Step(a, 90);
    Step(b, 90);
    ASSERT_GT(a.Particles().size(), 10u);
    EXPECT_TRUE(SameParticles(a, b));

    ParticleEmitter other = Fountain();
    other.seed = 43;
    ParticleSystem c(other);
    c.Play();
    Step(c, 90);
    EXPECT_FALSE(SameParticles(a, c));
}

TEST(ParticleSystem, BurstsAndRateSpawnTheirCounts) {
    ParticleEmitter e;
    e.duration = 2;
    e.loop = false;
    e.rate = 32; // half a particle a step
    e.bursts = {{0, 7}, {0.5f, 5}};
    e.lifetime = {10, 10};
    ParticleSystem system(e);
    system.Play();
    Step(system, 1);
    EXPECT_EQ(system.Particles().size(), 7u); // the time-0 burst, and half a particle owed
    Step(system, 31);                          // up to 0.5 s, the second burst not yet due
    EXPECT_EQ(system.Particles().size(), 7u + 16u);
    Step(system, 1);
    EXPECT_EQ(system.Particles().size(), 7u + 16u + 5u);
    // 183 steps in all are about 2.86 s. Spawning stops at the 2 s duration, so the rate yields 2
    // * 32 = 64 particles, and the 10 s life keeps every one of them countable.
    Step(system, 150); // past the end of the only cycle
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_EQ(system.Particles().size(), 7u + 64u + 5u);
}

TEST(ParticleSystem, LoopingRepeatsBurstsAndTheCapHolds) {
    ParticleEmitter e;
    e.duration = 0.5f;
    e.rate = 0;
    e.bursts = {{0, 5}};
    e.lifetime = {10, 10};
    ParticleSystem looping(e);
    looping.Play();
    // A cycle is 32 steps, so the bursts fall on steps 1 and 33; the third would come on step 65.
    Step(looping, 59); // cycles start at 0 and 0.5 s
    EXPECT_EQ(looping.Particles().size(), 10u);

    e.maxParticles = 8;
    ParticleSystem capped(e);
    capped.Play();
    Step(capped, 59);
    // The first burst adds 5 and the second finds room for only 3 more.
    EXPECT_EQ(capped.Particles().size(), 8u);
}

TEST(ParticleSystem, ParticlesDieAtTheEndOfTheirLife) {
    ParticleEmitter e;
    e.rate = 0;
    e.loop = false;
    e.bursts = {{0, 20}};
    e.lifetime = {0.25f, 0.5f};
    ParticleSystem system(e);
    system.Play();
    Step(system, 1);
    EXPECT_EQ(system.Particles().size(), 20u);
    // 15 steps in all make the particles at most 0.234 s old, still under the shortest life of
    // 0.25 s.
    Step(system, 14);
    EXPECT_GT(system.Particles().size(), 0u);
    for (const auto& p : system.Particles()) EXPECT_LT(p.age, p.lifetime);
    // By 75 steps, about 1.17 s, even the longest life of 0.5 s is over, and nothing new spawns
    // with the rate at 0 and looping off.
    Step(system, 60);
    EXPECT_TRUE(system.Particles().empty());
    EXPECT_FALSE(system.IsAlive());
}

TEST(ParticleSystem, SpawnsInsideTheCircleAndTheCone) {
    ParticleEmitter e = Fountain();
    // Without gravity the velocity still shows the heading and speed given at the spawn.
    e.gravity = {0, 0};
    e.bursts = {{0, 200}};
    ParticleSystem system(e);
    system.Play();
    const Affine2 emitter = Affine2::Translation({3, -2});
    // A microsecond is enough to fire the time-0 burst, yet moves a particle by at most 0.000004
    // units and gives the rate no time to add any.
    system.Simulate(1e-6f, emitter);
    ASSERT_EQ(system.Particles().size(), 200u);
    for (const auto& p : system.Particles()) {
        EXPECT_LE(Vec2::Distance(p.position, {3, -2}), 0.5f + 1e-3f);
        const float heading = std::atan2(p.velocity.y, p.velocity.x) * 180 / 3.14159265f;
        // coneAngle is the full width of the cone, so 90 degrees allows 45 to either side of
        // straight up.
        EXPECT_NEAR(heading, 90, 45.01f);
        EXPECT_GE(p.velocity.Length(), 1 - 1e-3f);
        EXPECT_LE(p.velocity.Length(), 4 + 1e-3f);
    }
}

TEST(ParticleSystem, WorldSpaceStaysBehindLocalSpaceFollows) {
    ParticleEmitter e;
    e.rate = 0;
    e.bursts = {{0, 1}};
    e.speed = {0, 0};
    e.lifetime = {10, 10};
    ParticleSystem world(e);
    // Changed after the first system was built, so that system has to go on with the settings it
    // was given.
    e.space = SimulationSpace::Local;
    ParticleSystem local(e);
    for (ParticleSystem* system : {&world, &local}) {
        system->Play();
        // The particle spawns in this step, with the emitter at x = 1; the next step moves the
        // emitter to x = 5.
        system->Simulate(kStep, Affine2::Translation({1, 0}));
        system->Simulate(kStep, Affine2::Translation({5, 0}));
    }
    EXPECT_EQ(world.Particles()[0].position, Vec2(1, 0));
    EXPECT_EQ(local.Particles()[0].position, Vec2(0, 0)); // drawn wherever the emitter is
}

TEST(ParticleSystem, GravityBendsThePath) {
    ParticleEmitter e;
    e.rate = 0;
    e.bursts = {{0, 1}};
    e.speed = {2, 2};
    e.direction = 0;
    e.gravity = {0, -10};
    e.lifetime = {10, 10};
    ParticleSystem system(e);
    system.Play();
    // This step only spawns the particle. The 64 steps that follow must give exactly one second of
    // motion, as one more would add 0.031 to x and fail the tolerance.
    system.Simulate(kStep);
    Step(system, 64); // one second
    const auto& p = system.Particles()[0];
    EXPECT_NEAR(p.velocity.x, 2, 1e-4f);
    EXPECT_NEAR(p.velocity.y, -10, 1e-3f);
    EXPECT_NEAR(p.position.x, 2, 1e-3f);
    // The exact fall is 5 units. Stepping gives about 4.92 if the position moves before the
    // velocity changes and 5.08 if after, and the bound admits both.
    EXPECT_LT(p.position.y, -4.9f);
}

TEST(ParticleEmitter, ColourOverLifeBlendsBetweenKeys) {
    ParticleEmitter e;
    e.colorOverLife = {{0, {1, 0, 0, 1}}, {0.5f, {0, 1, 0, 1}}, {1, {0, 0, 1, 0}}};
    EXPECT_EQ(e.ColorAt(0), Color(1, 0, 0, 1));
    EXPECT_EQ(e.ColorAt(0.25f), Color(0.5f, 0.5f, 0, 1));
    // Halfway between the second and third keys; alpha blends along with the colour, from 1 to
    // 0.5.
    EXPECT_EQ(e.ColorAt(0.75f), Color(0, 0.5f, 0.5f, 0.5f));
    // Past the last key the last colour holds.
    EXPECT_EQ(e.ColorAt(1.2f), Color(0, 0, 1, 0));
}

TEST(ParticleEmitter, LoadsEveryFieldFromAFile) {
    const std::string path = OutputPath("sparks.json");
    // The stream is a temporary, so the file is written out and closed by the end of this
    // statement, before Load reads it.
    std::ofstream(path) << R"({
        "duration": 1.5, "loop": false, "rate": 12, "bursts": [{"time": 0.25, "count": 30}],
        "maxParticles": 64, "lifetime": [0.5, 1], "speed": 3, "direction": 45, "coneAngle": 30,
        "gravity": [0, -2], "size": [0.1, 0.2], "sizeOverLife": [1, 0],
        "colorOverLife": [{"t": 0, "color": "#ffcc00"}, {"t": 1, "color": [1, 0, 0, 0]}],
        "rotation": [0, 180], "rotationSpeed": [-30, 30], "shape": {"type": "circle", "radius": 0.4},
        "space": "local", "seed": 9 })";
    std::optional<ParticleEmitter> e = ParticleEmitter::Load(path);
    ASSERT_TRUE(e);
    EXPECT_FLOAT_EQ(e->duration, 1.5f);
    EXPECT_FALSE(e->loop);
    EXPECT_FLOAT_EQ(e->rate, 12);
    ASSERT_EQ(e->bursts.size(), 1u);
    EXPECT_FLOAT_EQ(e->bursts[0].time, 0.25f);
    EXPECT_EQ(e->bursts[0].count, 30);
    EXPECT_EQ(e->maxParticles, 64);
    EXPECT_FLOAT_EQ(e->lifetime.max, 1);
    // A single number in the file sets both ends of the range.
    EXPECT_FLOAT_EQ(e->speed.min, 3);
    EXPECT_FLOAT_EQ(e->speed.max, 3);
    EXPECT_FLOAT_EQ(e->direction, 45);
    EXPECT_FLOAT_EQ(e->coneAngle, 30);
    EXPECT_EQ(e->gravity, Vec2(0, -2));
    EXPECT_FLOAT_EQ(e->sizeEnd, 0);
    ASSERT_EQ(e->colorOverLife.size(), 2u);
    // The hex pair cc is 204.
    EXPECT_EQ(e->colorOverLife[0].color, Color::FromBytes(255, 204, 0));
    EXPECT_FLOAT_EQ(e->rotationSpeed.min, -30);
    EXPECT_EQ(e->shape, EmitterShape::Circle);
    EXPECT_FLOAT_EQ(e->radius, 0.4f);
    EXPECT_EQ(e->space, SimulationSpace::Local);
    EXPECT_EQ(e->seed, 9u);
}

TEST(ParticleEmitter, BadDescriptionsNameTheField) {
    struct Case {
        const char* json;
        const char* logged;
    };
    // Each message must name the field, down to the array index. Unknown names are refused as
    // well, so a misspelt field cannot be silently ignored.
    const Case cases[] = {
        {R"({"rate": 5,)", "emitter: parse error at line 1"},
        {R"([1, 2])", "emitter: expected an object"},
        {R"({"rate": "fast"})", "rate: expected a number, got a string \"fast\""},
        {R"({"rate": -1})", "rate: must not be negative"},
        {R"({"lifetime": [0, 1]})", "lifetime: must be above 0"},
        {R"({"speed": [1, "x"]})", "speed[1]: expected a number"},
        {R"({"bursts": [{"time": 0, "count": -3}]})", "bursts[0].count: expected a whole number"},
        {R"({"bursts": [{"time": 0}]})", "bursts[0]: expected {\"time\""},
        {R"({"colorOverLife": [{"t": 0, "color": "#fff"}, {"t": 1, "color": "#000"}]})", "colorOverLife[0].color"},
        {R"({"colorOverLife": [{"t": 0, "color": [1, 1, 1]}]})", "colorOverLife: expected 2 to 4 keys"},
        {R"({"gravity": 9.8})", "gravity: expected [x, y]"},
        {R"({"shape": "square"})", "shape: expected \"point\" or \"circle\""},
        {R"({"space": "galaxy"})", "space: expected \"world\" or \"local\""},
        {R"({"maxParticles": 2.5})", "maxParticles: expected a whole number"},
        {R"({"gravty": [0, -1]})", "gravty: unknown field"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // A new capture for each case, so a message logged by an earlier one cannot satisfy the
        // check.
        LogCapture log;
        EXPECT_FALSE(ParticleEmitter::Parse("fx/sparks.json", c.json));
        EXPECT_TRUE(log.Contains(std::string("fx/sparks.json: ") + c.logged)) << (log.Lines().empty() ? "" : log.Lines()[0].text);
    }
    LogCapture log;
    EXPECT_FALSE(ParticleEmitter::Load(OutputPath("no-such-emitter.json")));
    EXPECT_TRUE(log.Contains("no-such-emitter.json: particle emitter cannot be read"));
}

TEST_F(GlTest, ParticlesBecomeOneSpriteEach) {
    ParticleEmitter e;
    e.rate = 0;
    e.bursts = {{0, 25}};
    e.lifetime = {5, 5};
    e.sizeStart = 1;
    e.sizeEnd = 0.5f;
    ParticleSystem system(e);
    system.Play();
    Step(system, 3);
    RenderTarget target = RenderTarget::Create(64, 64);
    const uint8_t white[4] = {255, 255, 255, 255};
    Texture dot = Texture::FromPixels(1, 1, white);
    renderer->Begin(Camera2D::World(64, 64, 2), &target);
    system.Submit(*renderer, TextureRegion::Whole(dot), DrawState{});
    renderer->End();
    EXPECT_EQ(renderer->LastStats().items, 25);
    // All the particles share one texture and one draw state, so they fit in a single batch of 25
    // quads with 4 vertices each.
    EXPECT_EQ(renderer->LastStats().drawCalls, 1);
    EXPECT_EQ(renderer->LastStats().vertices, 100);
}

} // namespace
} // namespace engine::test
