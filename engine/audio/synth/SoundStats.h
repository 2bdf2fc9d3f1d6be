#pragma once
#include <span>

namespace engine::synth {

// Numbers that stand in for listening: how loud, how long, how it starts and ends.
struct SoundStats {
    float seconds = 0.0f;
    float peak = 0.0f;      // largest magnitude
    float rms = 0.0f;
    float attack = 0.0f;    // seconds until the level first reaches half the peak
    float audible = 0.0f;   // seconds until the level stays below 1% of the peak for good
    float endLevel = 0.0f;  // peak of the last 10 ms, relative to the peak
    float seamJump = 0.0f;  // |last sample - first sample|: a loop's click
    float largestStep = 0.0f; // largest change between two neighbouring samples
    float clipped = 0.0f;   // share of samples at full scale
    float mean = 0.0f;      // DC offset
    float crossings = 0.0f; // zero crossings per second, a rough brightness
};

SoundStats Measure(std::span<const float> samples, int sampleRate);

} // namespace engine::synth
