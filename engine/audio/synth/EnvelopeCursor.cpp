/*
 * Turns an envelope's times into sample counts once, then produces levels from a running position.
 * Fill cuts a block at the stage boundaries so that each inner loop runs a single formula. It
 * shares position, level and releaseFrom with Next, so both advance the same envelope.
 */
#include "engine/audio/synth/EnvelopeCursor.h"

#include <algorithm>
#include <cmath>

namespace engine::synth {

EnvelopeCursor::EnvelopeCursor(const Envelope& e, int64_t gateSamples, int sampleRate)
    : attack(std::llround(e.attack * sampleRate)), decay(std::llround(e.decay * sampleRate)),
      // Even a zero-length gate lets the attack finish, so a tap is never silent.
      gate(std::max<int64_t>(attack + 1, gateSamples)), release(std::max<int64_t>(1, std::llround(e.release * sampleRate))),
      sustain(e.sustain), curve(std::clamp(e.curve, 1, 6)), inverseAttack(1.0f / static_cast<float>(attack + 1)),
      inverseDecay(decay > 0 ? 1.0f / static_cast<float>(decay) : 0.0f), inverseRelease(1.0f / static_cast<float>(release)) {}

int64_t EnvelopeCursor::TotalSamples() const {
    // With no sustain the decay already ends in silence and the release adds nothing. A gate that
    // closes during the decay still needs its release.
    if (sustain <= 0.0f && gate >= attack + decay) return attack + decay;
    return gate + release;
}

void EnvelopeCursor::Fill(float* out, int count) {
    int i = 0;
    while (i < count) {
        const int64_t t = position;
        int64_t n = count - i;
        if (t < gate) {
            n = std::min(n, gate - t);
            if (t < attack) {
                n = std::min(n, attack - t);
                // The ramp counts from 1 and divides by attack + 1: an attack of 3 gives 0.25,
                // 0.5, 0.75, and a decay then opens at 1.
                for (int64_t j = 0; j < n; ++j) out[i + j] = static_cast<float>(t + j + 1) * inverseAttack;
            } else if (t < attack + decay) {
                n = std::min(n, attack + decay - t);
                const float from = static_cast<float>(t - attack);
                for (int64_t j = 0; j < n; ++j) {
                    out[i + j] = sustain + (1.0f - sustain) * Shape(1.0f - (from + static_cast<float>(j)) * inverseDecay);
                }
            } else {
                std::fill(out + i, out + i + n, sustain);
            }
            level = out[i + n - 1];
            // The release fades from the last level before the gate closed, even in mid-decay, and
            // may begin in a later call.
            releaseFrom = level;
        } else if (t - gate >= release) {
            std::fill(out + i, out + count, 0.0f);
        } else {
            n = std::min(n, release - (t - gate));
            const float from = static_cast<float>(t - gate);
            for (int64_t j = 0; j < n; ++j) out[i + j] = releaseFrom * Shape(1.0f - (from + static_cast<float>(j)) * inverseRelease);
        }
        position += n;
        i += static_cast<int>(n);
    }
}

} // namespace engine::synth
