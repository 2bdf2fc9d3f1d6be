#pragma once
#include "engine/core/World.h"

namespace game {
class Football;
}

namespace app {

// Plays the football scene headless: taps the side the ball falls to a little before it reaches
// the foot, and on the head tilts against the ball's roll.
class FootballBot {
public:
    // Decides this frame's input from the state the last frame left; call before World::Step.
    void BeforeFrame(engine::World& world);

private:
    int Decide(const game::Football& football); // the key to hold this frame, or -1

    bool tapped = false; // this throw has had its kick
    int heldKey = -1;    // the arrow key held down since the last frame
};

} // namespace app
