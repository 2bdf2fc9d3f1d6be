#pragma once
#include <cstdint>
#include <vector>

#include "engine/audio/synth/Patch.h"

namespace engine::synth {

// How one voice is played: at which pitch, for how long and how loud.
struct VoiceJob {
    float ratio = 1.0f;   // pitch multiplier over the voice's own frequencies
    float gate = -1.0f;   // seconds for voices without their own length; below 0: use `soundEnd`
    float soundEnd = 0.0f; // seconds; a voice without a length holds until its release ends here
    bool holdThrough = false; // loops: hold past `soundEnd` instead of releasing before it
    float gain = 1.0f;
};

// Adds every copy of `voice` into `out` starting at sample `offset`; what falls past the end is dropped.
void AddVoice(const Voice& voice, int sampleRate, const VoiceJob& job, std::vector<float>& out, int64_t offset);

// Seconds from the sound's start until the last copy of the voice falls silent.
float VoiceSpan(const Voice& voice, const VoiceJob& job, int sampleRate);

// The patch's master chain: filter, distortion, bit crush, echo.
void ApplyEffects(const Patch& patch, std::vector<float>& buffer);

// Scales so the largest magnitude becomes `peak`; silence stays silence.
void Normalize(std::vector<float>& buffer, float peak);

// The whole sound: exactly duration × sample rate samples, mono, within [-1, 1].
std::vector<float> RenderPatch(const Patch& patch);

} // namespace engine::synth
