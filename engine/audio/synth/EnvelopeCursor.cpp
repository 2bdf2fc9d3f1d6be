#include "engine/audio/synth/EnvelopeCursor.h"

#include <algorithm>
#include <cmath>

namespace engine::synth {

EnvelopeCursor::EnvelopeCursor(const Envelope& e, int64_t gateSamples, int sampleRate)
    : attack(std::llround(e.attack * sampleRate)), decay(std::llround(e.decay * sampleRate)),
      // Even a zero-length gate lets the attack finish, so a tap is never silent.
      gate(std::max<int64_t>(attack + 1, gateSamples)), release(std::max<int64_t>(1, std::llround(e.release * sampleRate))),
      sustain(e.sustain), curve(std::clamp(e.curve, 1, 6)) {}

int64_t EnvelopeCursor::TotalSamples() const {
    if (sustain <= 0.0f && gate >= attack + decay) return attack + decay;
    return gate + release;
}

} // namespace engine::synth
