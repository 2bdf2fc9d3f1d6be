/*
 * Reduces a buffer of samples to a few figures on loudness, timing and edges. One pass gathers
 * sums, peak and counts; a second pass needs the finished peak, because attack and audible length
 * are measured relative to it.
 */
#include "engine/audio/synth/SoundStats.h"

#include <algorithm>
#include <cmath>

namespace engine::synth {

SoundStats Measure(std::span<const float> samples, int sampleRate) {
    SoundStats stats;
    if (samples.empty() || sampleRate <= 0) return stats;
    const float rate = static_cast<float>(sampleRate);
    stats.seconds = static_cast<float>(samples.size()) / rate;
    double sum = 0.0, squares = 0.0;
    size_t clipped = 0, crossings = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        const float x = samples[i];
        stats.peak = std::max(stats.peak, std::fabs(x));
        sum += x;
        squares += static_cast<double>(x) * x;
        if (std::fabs(x) >= 0.999f) ++clipped;
        // Zero counts as positive, so -0.1, 0, 0.1 is one crossing and not two.
        if (i > 0 && (samples[i - 1] < 0.0f) != (x < 0.0f)) ++crossings;
        if (i > 0) stats.largestStep = std::max(stats.largestStep, std::fabs(x - samples[i - 1]));
    }
    const double count = static_cast<double>(samples.size());
    stats.mean = static_cast<float>(sum / count);
    stats.rms = static_cast<float>(std::sqrt(squares / count));
    stats.clipped = static_cast<float>(clipped / count);
    stats.crossings = static_cast<float>(crossings) / stats.seconds;
    stats.seamJump = std::fabs(samples.back() - samples.front());
    // Silence stops here, before anything is divided by the peak.
    if (stats.peak <= 0.0f) return stats;
    size_t first = 0, last = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        const float x = std::fabs(samples[i]);
        // Positions are stored plus one, which leaves 0 free to mean "not found yet".
        if (first == 0 && x >= 0.5f * stats.peak) first = i + 1;
        if (x >= 0.01f * stats.peak) last = i + 1;
    }
    stats.attack = static_cast<float>(first) / rate;
    stats.audible = static_cast<float>(last) / rate;
    // A hundredth of a second: 220 samples at 22050 Hz, or the whole sound if it is shorter.
    const size_t window = std::min(samples.size(), static_cast<size_t>(sampleRate / 100));
    float endPeak = 0.0f;
    for (size_t i = samples.size() - window; i < samples.size(); ++i) endPeak = std::max(endPeak, std::fabs(samples[i]));
    stats.endLevel = endPeak / stats.peak;
    return stats;
}

} // namespace engine::synth
