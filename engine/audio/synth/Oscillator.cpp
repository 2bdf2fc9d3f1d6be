/*
 * Builds the shared sine table and runs the oscillator's block path, where one switch on the
 * waveform picks a loop specialised for it.
 */
#include "engine/audio/synth/Oscillator.h"

#include <cmath>

namespace engine::synth {

const std::array<float, SineTableSize + 1>& SineTable() {
    static const std::array<float, SineTableSize + 1> table = [] {
        std::array<float, SineTableSize + 1> t{};
        // The inclusive bound stores one extra entry, so FastSine can read index + 1 when index is
        // 4095.
        for (int i = 0; i <= SineTableSize; ++i) {
            t[i] = static_cast<float>(std::sin(2.0 * 3.14159265358979323846 * i / SineTableSize));
        }
        return t;
    }();
    return table;
}

Oscillator::Oscillator(Wave wave, float duty, uint32_t seed) : wave(wave), duty(duty), random(seed) {
    // NextOf renews the held value when the phase wraps, so without this draw held noise would
    // open with a stretch of zeros.
    if (wave == Wave::Noise) held = random.NextSigned();
}

void Oscillator::Fill(const float* steps, float* out, int count) {
    switch (wave) {
    case Wave::Sine: FillWave<Wave::Sine>(steps, out, count); return;
    case Wave::Square: FillWave<Wave::Square>(steps, out, count); return;
    case Wave::Triangle: FillWave<Wave::Triangle>(steps, out, count); return;
    case Wave::Saw: FillWave<Wave::Saw>(steps, out, count); return;
    case Wave::Noise: FillWave<Wave::Noise>(steps, out, count); return;
    }
}

} // namespace engine::synth
