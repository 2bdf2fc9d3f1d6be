#pragma once
#include <cstdint>

namespace engine {

// The one global pseudo-random generator (xorshift128). Same seed, same numbers, on every build.
class Random {
public:
    static void InitState(uint32_t seed);
    static int Range(int minInclusive, int maxExclusive);   // rand[a, b)
    static float Range(float minInclusive, float maxInclusive); // rand(a, b)
    static float Value();                                    // [0, 1]
    static uint32_t NextUInt();

private:
    static inline uint32_t s[4] = {123456789u, 362436069u, 521288629u, 88675123u};
};

} // namespace engine
