/*
 * Holds decoded sound; one frame is one sample per channel, so six stereo samples make three
 * frames.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Interleaved 16-bit samples.
struct Pcm {
    int channels = 1;
    int sampleRate = 22050;
    std::vector<int16_t> samples;

    size_t Frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
};

} // namespace engine
