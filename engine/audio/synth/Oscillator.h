#pragma once
#include <array>
#include <cmath>
#include <cstdint>

#include "engine/audio/synth/Patch.h"
#include "engine/audio/synth/Random.h"

namespace engine::synth {

constexpr int SineTableSize = 4096;
const std::array<float, SineTableSize + 1>& SineTable();

// Table sine of a phase in [0, 1).
inline float FastSine(float phase01) {
    const auto& table = SineTable();
    const float position = phase01 * SineTableSize;
    int index = static_cast<int>(position);
    const float fraction = position - static_cast<float>(index);
    index &= SineTableSize - 1;
    return table[index] + (table[index + 1] - table[index]) * fraction;
}

// Rounds off hard edges; keeps the result within [-1, 1].
inline float SoftClip(float x) {
    if (x > 3.0f) return 1.0f;
    if (x < -3.0f) return -1.0f;
    const float x2 = x * x;
    return x * (27.0f + x2) / (27.0f + 9.0f * x2);
}

// One waveform generator; band-limited edges keep squares and saws from fizzing.
class Oscillator {
public:
    Oscillator(Wave wave, float duty, uint32_t seed);

    // `step` is frequency / sample rate.
    float Next(float step) {
        switch (wave) {
        case Wave::Sine: return NextOf<Wave::Sine>(step);
        case Wave::Square: return NextOf<Wave::Square>(step);
        case Wave::Triangle: return NextOf<Wave::Triangle>(step);
        case Wave::Saw: return NextOf<Wave::Saw>(step);
        case Wave::Noise: break;
        }
        return NextOf<Wave::Noise>(step);
    }

    // A block at once: the waveform is chosen once, not per sample.
    void Fill(const float* steps, float* out, int count);

private:
    template <Wave W>
    void FillWave(const float* steps, float* out, int count) {
        for (int i = 0; i < count; ++i) out[i] = NextOf<W>(steps[i]);
    }
    template <Wave W>
    float NextOf(float step) {
        if (step < 0.0f) step = -step;
        if (step > 0.5f) step = 0.5f;
        float out = 0.0f;
        if constexpr (W == Wave::Sine) {
            out = FastSine(phase);
        } else if constexpr (W == Wave::Triangle) {
            float shifted = phase + 0.25f; // starts at zero, rising
            shifted -= shifted >= 1.0f ? 1.0f : 0.0f;
            out = 1.0f - 4.0f * std::fabs(shifted - 0.5f);
        } else if constexpr (W == Wave::Saw) {
            out = 2.0f * phase - 1.0f - PolyBlep(phase, step);
        } else if constexpr (W == Wave::Square) {
            float shifted = phase + 1.0f - duty;
            if (shifted >= 1.0f) shifted -= 1.0f;
            // Less the pulse's average, so narrow pulses do not push the signal off centre.
            out = (phase < duty ? 1.0f : -1.0f) + PolyBlep(phase, step) - PolyBlep(shifted, step) - (2.0f * duty - 1.0f);
        } else {
            if (step <= 0.0f) return random.NextSigned();
            out = held;
        }
        phase += step;
        if (phase >= 1.0f) {
            phase -= 1.0f;
            if constexpr (W == Wave::Noise) held = random.NextSigned();
        }
        return out;
    }

    // Smooths the jump of an edge that fell inside this sample.
    static float PolyBlep(float t, float dt) {
        if (t < dt) {
            t /= dt;
            return t + t - t * t - 1.0f;
        }
        if (t > 1.0f - dt) {
            t = (t - 1.0f) / dt;
            return t * t + t + t + 1.0f;
        }
        return 0.0f;
    }

    Wave wave;
    float duty;
    float phase = 0.0f;
    float held = 0.0f;
    Random random;
};

} // namespace engine::synth
