#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/audio/synth/Patch.h"

namespace engine::synth {

// Walks a curve one sample at a time without searching or calling pow per sample.
class CurveCursor {
public:
    CurveCursor(const Curve& curve, int sampleRate, float scale = 1.0f);
    float Next() {
        while (remaining <= 0) Enter();
        const double current = value;
        if (multiply) value *= step;
        else value += step;
        --remaining;
        return static_cast<float>(current);
    }

private:
    void Enter();
    int64_t SampleAt(float seconds) const;

    const Curve* curve;
    int sampleRate;
    float scale;
    size_t next = 0;
    int64_t remaining = 0;
    double value = 0.0;
    double step = 0.0;
    bool multiply = false;
};

} // namespace engine::synth
