/*
 * Filters a stream of samples with either a one-pole or a resonant state-variable filter, chosen
 * at construction. Retune turns a frequency into coefficients, while low, ic1 and ic2 carry the
 * signal's history from one block to the next.
 */
#include "engine/audio/synth/FilterState.h"

#include <algorithm>
#include <cmath>

namespace engine::synth {
namespace {
constexpr float Pi = 3.14159265358979f;
} // namespace

// Band pass takes the resonant path even without a positive q, because the one-pole branch yields
// only low or high pass.
FilterState::FilterState(const Filter& filter, int rate)
    : type(filter.type), resonant(filter.q > 0.0f || filter.type == FilterType::BandPass),
      q(filter.q > 0.0f ? filter.q : 0.707f), sampleRate(static_cast<float>(rate)), cutoff(filter.cutoff, rate),
      moving(!filter.cutoff.IsConstant()) {
    if (type != FilterType::None) Retune(filter.cutoff.First());
}

void FilterState::Retune(float hz) {
    // The upper limit stays below half the sample rate, where tan would run off to infinity: at
    // 48000 Hz it is 21600 Hz.
    hz = std::clamp(hz, 10.0f, sampleRate * 0.45f);
    if (!resonant) {
        a = 1.0f - std::exp(-2.0f * Pi * hz / sampleRate);
        return;
    }
    const float g = std::tan(Pi * hz / sampleRate);
    k = 1.0f / q;
    a1 = 1.0f / (1.0f + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
}

void FilterState::ProcessBlock(float* x, int count) {
    if (type == FilterType::None) return;
    if (moving) {
        // Process advances the cutoff curve once per sample, so a moving filter cannot use the
        // fixed coefficients of the loops below.
        for (int i = 0; i < count; ++i) x[i] = Process(x[i]);
        return;
    }
    if (!resonant) {
        float y = low;
        const bool lowPass = type == FilterType::LowPass;
        for (int i = 0; i < count; ++i) {
            y += a * (x[i] - y);
            x[i] = lowPass ? y : x[i] - y;
        }
        low = (y < Tiny && y > -Tiny) ? 0.0f : y;
        return;
    }
    // A steady resonant filter: the common case in instruments, kept tight.
    float s1 = ic1, s2 = ic2;
    for (int i = 0; i < count; ++i) {
        const float v3 = x[i] - s2;
        const float v1 = a1 * s1 + a2 * v3;
        const float v2 = s2 + a2 * s1 + a3 * v3;
        s1 = 2.0f * v1 - s1;
        s2 = 2.0f * v2 - s2;
        x[i] = type == FilterType::LowPass ? v2 : (type == FilterType::HighPass ? x[i] - k * v1 - v2 : k * v1);
    }
    ic1 = (s1 < Tiny && s1 > -Tiny) ? 0.0f : s1;
    ic2 = (s2 < Tiny && s2 > -Tiny) ? 0.0f : s2;
}

} // namespace engine::synth
