#pragma once
#include <cstdint>

#include "app/FootballBot.h"
#include "app/HumanAim.h"
#include <optional>
#include "engine/core/World.h"

namespace app {

// Plays one level headless: arrives at it as the results screen's replay does, then pecks only
// when the seed in reach is good or harmless, and is done once the results screen opens.
// In the feeding scene it fires whenever the barrel points at a hungry chick and no seed is in
// flight, and is done once the result panel is up.
class Bot {
public:
    explicit Bot(int32_t level, bool play) : level(level), play(play) {}
    // Pecks with a person's timing instead of only when a seed is surely in reach.
    void PlayAsHuman(uint32_t seed) { human.emplace(seed); }

    // Decides this frame's input from the state the last frame left; call before World::Step.
    void BeforeFrame(engine::World& world);
    bool Done() const { return done; }
    int32_t Pecks() const { return pecks; } // taps the bot made in the level

private:
    void Peck(engine::World& world);
    void Feed(engine::World& world);

    std::optional<HumanAim> human;
    FootballBot football; // the football scene is played in a bot of its own
    int32_t level;
    bool play;
    bool requested = false;
    bool keyHeld = false;
    bool tapped = false;
    bool done = false;
    int32_t pecks = 0;
};

} // namespace app
