#pragma once
#include <vector>

namespace game {

// One wave of the feeding mode: how fast the cannon turns (degrees per second, the sign is the
// direction) and the platform width of each chick, in spawn order (1 to 6 chicks).
struct FeedLevel {
    float canonVelocity = 0;
    std::vector<float> sizes;
};

} // namespace game
