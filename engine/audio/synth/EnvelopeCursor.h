#pragma once
#include <cstdint>

#include "engine/audio/synth/Patch.h"

namespace engine::synth {

// Attack, decay to sustain, hold until the gate closes, then release; counted in samples.
class EnvelopeCursor {
public:
    EnvelopeCursor(const Envelope& envelope, int64_t gateSamples, int sampleRate);
    float Next() {
        const int64_t t = position++;
        if (t < gate) {
            if (t < attack) level = static_cast<float>(t + 1) * inverseAttack;
            else if (t < attack + decay) level = sustain + (1.0f - sustain) * Shape(1.0f - static_cast<float>(t - attack) * inverseDecay);
            else level = sustain;
            releaseFrom = level;
            return level;
        }
        const int64_t r = t - gate;
        if (r >= release) return 0.0f;
        return releaseFrom * Shape(1.0f - static_cast<float>(r) * inverseRelease);
    }
    // The next `count` levels, stage by stage.
    void Fill(float* out, int count);

    // Samples until silence: with no sustain the sound is over once the decay ends.
    int64_t TotalSamples() const;

private:
    float Shape(float remaining) const {
        float result = remaining;
        for (int i = 1; i < curve; ++i) result *= remaining;
        return result;
    }

    int64_t attack;
    int64_t decay;
    int64_t gate;
    int64_t release;
    float sustain;
    int curve;
    float inverseAttack;
    float inverseDecay;
    float inverseRelease;
    int64_t position = 0;
    float level = 0.0f;
    float releaseFrom = 0.0f;
};

} // namespace engine::synth
