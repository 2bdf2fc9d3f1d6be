/*
 * Renders a patch to mono float samples. RenderPatch sizes a buffer, mixes every voice into it,
 * runs the master effects, joins the seam of a loop, then sets the level and fades the tail of a
 * sound that does not loop. AddCopy does the synthesis in blocks: phase steps feed the oscillator,
 * whose output passes saturation and filter before the envelope scales it. Each copy builds its
 * own oscillator, cursors and filter, so copies share just the output buffer they add to.
 */
#include "engine/audio/synth/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/synth/CurveCursor.h"
#include "engine/audio/synth/EnvelopeCursor.h"
#include "engine/audio/synth/FilterState.h"
#include "engine/audio/synth/Oscillator.h"

namespace engine::synth {
namespace {

// Rounds to the nearest sample. The float 0.03 lies slightly below 0.03, so at 44100 Hz truncation
// would give 1322 where this gives 1323.
int64_t ToSamples(float seconds, int sampleRate) { return std::llround(static_cast<double>(seconds) * sampleRate); }

// The voice's own length wins over the job's gate, and soundEnd counts when neither is set. With
// soundEnd 0.3, a copy at 0.1 and a release of 0.03 the gate is 0.17 s, or 0.2 s with holdThrough.
// A copy that starts too late gets a gate of zero, not a negative one.
float GateFor(const Voice& voice, const VoiceJob& job, float copyStart) {
    if (voice.length >= 0.0f) return voice.length;
    if (job.gate >= 0.0f) return job.gate;
    if (job.holdThrough) return std::max(0.0f, job.soundEnd - copyStart);
    return std::max(0.0f, job.soundEnd - copyStart - voice.env.release);
}

// Gives the vibrato's pitch factor at block edges. Separate up and down amounts make the swing
// equal in semitones: at depth 12, up is 1 and down is 0.5, so the factor runs from 0.5 to 2.
class VibratoCursor {
public:
    VibratoCursor(const Vibrato& v, int sampleRate)
        : step(v.rate / static_cast<float>(sampleRate)), up(std::exp2(v.depth / 12.0f) - 1.0f),
          down(1.0f - std::exp2(-v.depth / 12.0f)), active(v.rate > 0.0f && v.depth > 0.0f) {}
    bool Active() const { return active; }
    // Moves on `count` samples and gives the pitch factor there.
    float Take(int count) {
        if (!active) return 1.0f;
        phase += step * static_cast<float>(count);
        // FastSine expects a phase in [0, 1), and floor drops whole cycles however many were
        // passed.
        phase -= std::floor(phase);
        const float s = FastSine(phase);
        return s >= 0.0f ? 1.0f + up * s : 1.0f + down * s;
    }

private:
    float step, up, down;
    bool active;
    float phase = 0.0f;
};

void AddCopy(const Voice& voice, int sampleRate, const VoiceJob& job, int copy, std::vector<float>& out, int64_t offset) {
    const float copyStart = voice.start + static_cast<float>(copy) * voice.every;
    // Pitch steps add up in semitones, so they multiply as ratios: a pitchStep of 12 puts copy 2
    // at four times the frequency.
    const float ratio = job.ratio * std::exp2(voice.pitchStep * static_cast<float>(copy) / 12.0f);
    const float gain = job.gain * voice.gain * std::pow(voice.gainStep, static_cast<float>(copy));
    const int64_t begin = offset + ToSamples(copyStart, sampleRate);
    EnvelopeCursor envelope(voice.env, ToSamples(GateFor(voice, job, copyStart), sampleRate), sampleRate);
    const int64_t end = std::min<int64_t>(begin + envelope.TotalSamples(), static_cast<int64_t>(out.size()));
    // A copy that starts past the buffer has begin at or above end, so it stops here before any
    // state is built.
    if (begin < 0 || begin >= end || gain == 0.0f) return;

    CurveCursor freq(voice.freq, sampleRate, ratio);
    VibratoCursor vibrato(voice.vibrato, sampleRate);
    // The offset per copy gives repeated noise hits different noise while keeping them
    // reproducible.
    Oscillator oscillator(voice.wave, voice.duty, voice.seed + static_cast<uint32_t>(copy) * 104729u);
    FilterState filter(voice.filter, sampleRate);
    const float drive = 1.0f + voice.drive;
    // Dividing by the clipped drive brings an input of 1 back to 1. With voice.drive at 1,
    // SoftClip(2) is about 0.984 and the scale about 1.016.
    const float driveScale = voice.drive > 0.0f ? 1.0f / SoftClip(drive) : 1.0f;
    const float inverseRate = 1.0f / static_cast<float>(sampleRate);
    // With a fixed pitch the step is the same for the whole copy, so the curve and vibrato cursors
    // are not consulted.
    const bool steady = voice.freq.IsConstant() && !vibrato.Active();
    const float steadyStep = voice.freq.First() * ratio * inverseRate;
    // Block by block, so each stage's choices are made once per block rather than per sample.
    constexpr int Block = 64;
    float steps[Block];
    float wave[Block];
    float level[Block];
    float* target = out.data();
    // Taking zero samples reads the factor at phase 0, which is 1, as the left edge of the first
    // block.
    float vibratoNow = vibrato.Take(0);
    for (int64_t at = begin; at < end; at += Block) {
        const int count = static_cast<int>(std::min<int64_t>(Block, end - at));
        if (steady) {
            std::fill(steps, steps + count, steadyStep);
        } else {
            // Vibrato is slow next to a block, so it is read at block edges and drawn straight between.
            const float from = vibratoNow * inverseRate;
            vibratoNow = vibrato.Take(count);
            // The line would reach the new value at i = count, which is the next block's first
            // sample, so blocks meet without a jump in pitch.
            const float slope = (vibratoNow * inverseRate - from) / static_cast<float>(count);
            for (int i = 0; i < count; ++i) steps[i] = freq.Next() * (from + slope * static_cast<float>(i));
        }
        oscillator.Fill(steps, wave, count);
        if (voice.drive > 0.0f) {
            for (int i = 0; i < count; ++i) wave[i] = SoftClip(wave[i] * drive) * driveScale;
        }
        filter.ProcessBlock(wave, count);
        // The envelope comes after the saturation, so a fading note keeps the same amount of drive
        // instead of turning cleaner.
        envelope.Fill(level, count);
        float* into = target + at;
        for (int i = 0; i < count; ++i) into[i] += wave[i] * level[i] * gain;
    }
}

void Distort(std::vector<float>& buffer, float amount) {
    const float drive = 1.0f + amount;
    const float scale = 1.0f / SoftClip(drive);
    for (float& x : buffer) x = SoftClip(x * drive) * scale;
}

void CrushBits(std::vector<float>& buffer, const Crush& crush) {
    // With 8 bits there are 128 steps per unit, so 0.3 becomes 38/128, about 0.297.
    const float levels = crush.bits > 0 ? std::exp2(static_cast<float>(crush.bits - 1)) : 0.0f;
    const int hold = std::max(1, crush.hold);
    float held = 0.0f;
    for (size_t i = 0; i < buffer.size(); ++i) {
        if (i % static_cast<size_t>(hold) == 0) {
            held = buffer[i];
            if (levels > 0.0f) held = std::round(held * levels) / levels;
        }
        buffer[i] = held;
    }
}

void AddEcho(std::vector<float>& buffer, const Echo& echo, int sampleRate) {
    // The minimum of one sample matters: at zero, wet[i] would read itself in the loop below.
    const size_t delay = static_cast<size_t>(std::max<int64_t>(1, ToSamples(echo.delay, sampleRate)));
    if (delay >= buffer.size()) return;
    std::vector<float> wet(buffer.size(), 0.0f);
    // The wet signal is built from the untouched buffer and its own earlier samples, so it must be
    // complete before it is mixed in. With feedback 0.3 and mix 0.4, a click of 1 returns as 0.4,
    // 0.12 and 0.036.
    for (size_t i = delay; i < buffer.size(); ++i) wet[i] = buffer[i - delay] + echo.feedback * wet[i - delay];
    for (size_t i = 0; i < buffer.size(); ++i) buffer[i] += echo.mix * wet[i];
}

// Folds the extra `fade` samples past the end over the start, so the end runs into the start.
void JoinLoop(std::vector<float>& buffer, size_t length) {
    const size_t fade = buffer.size() - length;
    for (size_t i = 0; i < fade; ++i) {
        // For a fade of 4 the weights are 0.125, 0.375, 0.625 and 0.875. The first sample is thus
        // mostly buffer[length], the natural successor of the loop's last sample.
        const float w = (static_cast<float>(i) + 0.5f) / static_cast<float>(fade);
        buffer[i] = buffer[i] * w + buffer[length + i] * (1.0f - w);
    }
    buffer.resize(length);
}

void FadeTail(std::vector<float>& buffer, int sampleRate) {
    // Two milliseconds, 88 samples at 44100 Hz, but at most a quarter of the buffer. The last
    // sample is multiplied by 0.
    const size_t fade = std::min(buffer.size() / 4, static_cast<size_t>(sampleRate / 500));
    for (size_t i = 0; i < fade; ++i) buffer[buffer.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
}

} // namespace

void AddVoice(const Voice& voice, int sampleRate, const VoiceJob& job, std::vector<float>& out, int64_t offset) {
    for (int copy = 0; copy < std::max(1, voice.repeat); ++copy) AddCopy(voice, sampleRate, job, copy, out, offset);
}

float VoiceSpan(const Voice& voice, const VoiceJob& job, int sampleRate) {
    // With `every` at zero or above, no copy starts later than this one.
    const float lastStart = voice.start + static_cast<float>(std::max(1, voice.repeat) - 1) * voice.every;
    const EnvelopeCursor envelope(voice.env, ToSamples(GateFor(voice, job, lastStart), sampleRate), sampleRate);
    return lastStart + static_cast<float>(envelope.TotalSamples()) / static_cast<float>(sampleRate);
}

// The filter and the echo take their timing from patch.sampleRate, so it must match the rate of
// the buffer.
void ApplyEffects(const Patch& patch, std::vector<float>& buffer) {
    if (patch.filter.type != FilterType::None) {
        FilterState filter(patch.filter, patch.sampleRate);
        filter.ProcessBlock(buffer.data(), static_cast<int>(buffer.size()));
    }
    if (patch.distortion > 0.0f) Distort(buffer, patch.distortion);
    if (patch.crush.bits > 0 || patch.crush.hold > 1) CrushBits(buffer, patch.crush);
    if (patch.echo.delay > 0.0f && patch.echo.mix > 0.0f) AddEcho(buffer, patch.echo, patch.sampleRate);
}

void Normalize(std::vector<float>& buffer, float peak) {
    float largest = 0.0f;
    for (float x : buffer) largest = std::max(largest, std::fabs(x));
    // Near silence is left alone, since dividing by such a peak would blow it up or divide by
    // zero.
    if (largest < 1e-9f) return;
    const float scale = peak / largest;
    for (float& x : buffer) x *= scale;
}

std::vector<float> RenderPatch(const Patch& patch) {
    const size_t length = static_cast<size_t>(std::max<int64_t>(1, ToSamples(patch.duration, patch.sampleRate)));
    // A loop renders this much past its end as material for the seam. The cap at half the length
    // keeps JoinLoop's writes inside the loop.
    const size_t fade = patch.loop ? std::min(length / 2, static_cast<size_t>(ToSamples(patch.loopFade, patch.sampleRate))) : 0;
    std::vector<float> buffer(length + fade, 0.0f);
    VoiceJob job;
    job.soundEnd = static_cast<float>(buffer.size()) / static_cast<float>(patch.sampleRate);
    job.holdThrough = patch.loop;
    for (const Voice& voice : patch.voices) AddVoice(voice, patch.sampleRate, job, buffer, 0);
    // Effects run before the seam is joined, so the extra samples carry the same filtering and
    // echo as the rest.
    ApplyEffects(patch, buffer);
    if (fade > 0) JoinLoop(buffer, length);
    else buffer.resize(length);
    if (patch.normalize) Normalize(buffer, patch.peak);
    for (float& x : buffer) x = std::clamp(x * patch.volume, -1.0f, 1.0f);
    if (!patch.loop) FadeTail(buffer, patch.sampleRate);
    return buffer;
}

} // namespace engine::synth
