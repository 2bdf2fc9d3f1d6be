/*
 * Steps one shared four-word state, so a draw by one caller shifts the numbers later callers get.
 */
#include "engine/core/Random.h"

namespace engine {

void Random::InitState(uint32_t seed) {
    // Spread the seed over the state with a multiplicative hash so small seeds differ a lot.
    s[0] = seed;
    for (int i = 1; i < 4; ++i) s[i] = 1812433253u * (s[i - 1] ^ (s[i - 1] >> 30)) + uint32_t(i);
    // An all-zero state would yield only zeros forever.
    if ((s[0] | s[1] | s[2] | s[3]) == 0) s[3] = 1;
}

uint32_t Random::NextUInt() {
    uint32_t t = s[0] ^ (s[0] << 11);
    s[0] = s[1];
    s[1] = s[2];
    s[2] = s[3];
    s[3] = s[3] ^ (s[3] >> 19) ^ t ^ (t >> 8);
    return s[3];
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened so the full int range cannot overflow; Range(-2, 3) has span 5 and gives -2 to 2.
    const uint32_t span = uint32_t(int64_t(maxExclusive) - minInclusive);
    return int(int64_t(minInclusive) + NextUInt() % span);
}

// Twenty-four bits fit a float exactly, and both ends can occur.
float Random::Value() { return float(NextUInt() & 0xFFFFFFu) / float(0xFFFFFFu); }

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

} // namespace engine
