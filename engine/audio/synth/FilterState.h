#pragma once
#include "engine/audio/synth/CurveCursor.h"
#include "engine/audio/synth/Patch.h"

namespace engine::synth {

// Runs one filter over a stream; a moving cutoff is re-read every few samples.
class FilterState {
public:
    FilterState(const Filter& filter, int sampleRate);
    float Process(float x) {
        if (type == FilterType::None) return x;
        if (moving) {
            const float hz = cutoff.Next();
            if (--untilRetune <= 0) {
                Retune(hz);
                untilRetune = RetuneEvery;
            }
        }
        if (!resonant) {
            low += a * (x - low);
            if (low < Tiny && low > -Tiny) low = 0.0f; // denormals would slow the tails to a crawl
            return type == FilterType::LowPass ? low : x - low;
        }
        const float v3 = x - ic2;
        const float v1 = a1 * ic1 + a2 * v3;
        const float v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0f * v1 - ic1;
        ic2 = 2.0f * v2 - ic2;
        if (ic1 < Tiny && ic1 > -Tiny) ic1 = 0.0f;
        if (ic2 < Tiny && ic2 > -Tiny) ic2 = 0.0f;
        if (type == FilterType::LowPass) return v2;
        if (type == FilterType::HighPass) return x - k * v1 - v2;
        return k * v1; // band pass, unity gain at the centre
    }
    // The same over a block, in place; the filter kind is chosen once for the block.
    void ProcessBlock(float* x, int count);
    bool Active() const { return type != FilterType::None; }

private:
    static constexpr int RetuneEvery = 16;
    static constexpr float Tiny = 1e-20f;
    void Retune(float cutoff);

    FilterType type;
    bool resonant;
    float q;
    float sampleRate;
    CurveCursor cutoff;
    bool moving;
    int untilRetune = 0;
    // one-pole
    float a = 1.0f;
    float low = 0.0f;
    // state-variable (trapezoidal, stable at any cutoff)
    float k = 1.0f, a1 = 0.0f, a2 = 0.0f, a3 = 0.0f;
    float ic1 = 0.0f, ic2 = 0.0f;
};

} // namespace engine::synth
