#pragma once
#include <climits>
#include <cstdint>
#include <random>
#include <set>
#include <string>

#include "engine/core/Vec.h"
#include "engine/core/World.h"

namespace app {

// Plays the whole game at random: taps, holds, drags and keys, weighted towards the buttons that
// can be hit right now, the play field and the scroll areas. It watches what it reaches and what
// must never happen: a menu that stays put for a minute, coins below zero.
class Monkey {
public:
    explicit Monkey(uint32_t seed) : random(seed) {}

    // This frame's input, from what the last frame left on screen; call before World::Step.
    void BeforeFrame(engine::World& world);
    // Takes note of where the game is; call after World::Step.
    void AfterFrame(engine::World& world);
    // The quit confirmation was answered "yes": the monkey notes it and plays on.
    void NoteQuit() { quits++; }

    bool Failed() const { return !failure.empty(); }
    std::string Report() const;

    static constexpr int64_t stuckFrames = 60 * 60; // a minute of game time

private:
    enum class Gesture { None, Tap, Hold, Drag, Key };

    void StartGesture(engine::World& world);
    bool PickButton(engine::World& world, engine::Vec2& at);
    engine::Vec2 RandomPoint(float x0, float y0, float x1, float y1);
    float Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(random); }
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }

    std::mt19937 random;
    Gesture gesture = Gesture::None;
    int framesLeft = 0;
    int idleFrames = 0;
    engine::Vec2 position, velocity;
    int key = 0;

    int64_t frame = 0;
    int64_t lastChange = 0;
    std::string place; // scene, screen and what is open over it, as last seen
    std::string scene, screen;
    std::set<std::string> visited;
    int64_t quits = 0;
    int64_t gestures = 0;
    int32_t lowestCoins = INT32_MAX;
    std::string failure;
};

} // namespace app
