#include "engine/audio/synth/FilterState.h"

#include <algorithm>
#include <cmath>

namespace engine::synth {
namespace {
constexpr float Pi = 3.14159265358979f;
} // namespace

FilterState::FilterState(const Filter& filter, int rate)
    : type(filter.type), resonant(filter.q > 0.0f || filter.type == FilterType::BandPass),
      q(filter.q > 0.0f ? filter.q : 0.707f), sampleRate(static_cast<float>(rate)), cutoff(filter.cutoff, rate),
      moving(!filter.cutoff.IsConstant()) {
    if (type != FilterType::None) Retune(filter.cutoff.First());
}

void FilterState::Retune(float hz) {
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

} // namespace engine::synth
