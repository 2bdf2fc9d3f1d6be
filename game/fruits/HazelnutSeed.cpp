/*
 * Marks the nut eaten, stops its worm and returns the body node for the caller to move.
 */
#include "game/fruits/HazelnutSeed.h"

namespace game {

engine::Node* HazelnutSeed::TakeSeed() {
    seedState = SeedState::Eaten;
    StopWorm();
    return body.Get();
}

} // namespace game
