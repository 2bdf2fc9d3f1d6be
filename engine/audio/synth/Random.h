#pragma once
#include <cstdint>

namespace engine::synth {

// Our own generator, so every build renders the same noise for the same seed.
class Random {
public:
    explicit Random(uint32_t seed) : state(Scramble(seed)) {}

    uint32_t NextBits() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    // Uniform in [-1, 1).
    float NextSigned() { return static_cast<float>(NextBits() >> 8) * (2.0f / 16777216.0f) - 1.0f; }

private:
    static uint32_t Scramble(uint32_t seed) {
        uint32_t x = seed * 0x9E3779B9u + 0x6A09E667u;
        x ^= x >> 16;
        x *= 0x85EBCA6Bu;
        x ^= x >> 13;
        return x == 0 ? 0x1234567u : x;
    }
    uint32_t state;
};

} // namespace engine::synth
