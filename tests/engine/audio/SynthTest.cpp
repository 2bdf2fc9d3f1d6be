/*
 * Renders short patches described in JSON and measures the samples to check each stage of the
 * synth: oscillators, envelopes, filters, effects, repeats, levels and loops. Read parses the
 * text, RenderPatch makes the samples, and Rms, Crossings or Measure reduces them to numbers that
 * can be worked out from the patch. Tests that compare absolute levels turn normalizing off,
 * because it would rescale the very value they measure.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/synth/PatchReader.h"
#include "engine/audio/synth/Renderer.h"
#include "engine/audio/synth/SoundStats.h"

namespace engine::synth {
namespace {

// Warnings fail the test as well as errors. The message is built only on failure, when at least
// one of the two lists has an entry to show. A failed parse yields a default Patch, so the caller
// still runs to its end.
Patch Read(const std::string& json) {
    Problems problems;
    auto patch = ParsePatch(json, "test.json", problems);
    EXPECT_TRUE(problems.errors.empty() && problems.warnings.empty())
        << (problems.errors.empty() ? problems.warnings.front() : problems.errors.front());
    return patch.value_or(Patch{});
}

// RMS level between two times in seconds. The end is clamped to the samples there are, and an
// empty window gives 0. For orientation, a full-scale sine reads 0.7071 and a full-scale square 1.
float Rms(const std::vector<float>& samples, int rate, float from, float to) {
    double sum = 0.0;
    const size_t begin = static_cast<size_t>(from * rate), end = std::min(samples.size(), static_cast<size_t>(to * rate));
    for (size_t i = begin; i < end; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    return end > begin ? static_cast<float>(std::sqrt(sum / static_cast<double>(end - begin))) : 0.0f;
}

// Sign changes per second, about twice the frequency for a plain tone. The count moves in steps of
// one over the window length, so short windows need wider tolerances. The window must not be
// empty.
float Crossings(const std::vector<float>& samples, int rate, float from, float to) {
    const size_t begin = static_cast<size_t>(from * rate), end = std::min(samples.size(), static_cast<size_t>(to * rate));
    int count = 0;
    for (size_t i = begin + 1; i < end; ++i) count += (samples[i - 1] < 0.0f) != (samples[i] < 0.0f);
    return static_cast<float>(count) * static_cast<float>(rate) / static_cast<float>(end - begin);
}

// Sends noise and a swept square through a filter, drive, crush and echo, so state left over in
// any of these would show when renders are compared.
const char* const noisyPatch = R"({ "duration": 0.2, "voices": [
    { "wave": "noise", "freq": 3000, "env": { "decay": 0.15 }, "filter": { "type": "bandpass", "cutoff": 2000, "q": 3 } },
    { "wave": "square", "freq": [[0, 900], [0.1, 200]], "drive": 2, "env": { "decay": 0.1 } } ],
  "crush": { "bits": 6, "hold": 2 }, "echo": { "delay": 0.03, "feedback": 0.5, "mix": 0.5 } })";

TEST(Synth, SameInputRendersTheSameSamples) {
    const std::vector<float> first = RenderPatch(Read(noisyPatch));
    EXPECT_EQ(RenderPatch(Read(noisyPatch)), first);
    std::string reseeded = noisyPatch;
    // The 12 characters replaced are the text "freq": 3000 with its quotes, which occurs in the
    // noise voice alone. It is put back with a seed after it.
    reseeded.replace(reseeded.find("\"freq\": 3000"), 12, "\"freq\": 3000, \"seed\": 99");
    EXPECT_NE(RenderPatch(Read(reseeded)), first) << "the seed picks the noise";
}

// One row of the length table. The name becomes part of the test's name, so it must be unique and
// hold only letters, digits and underscores.
struct LengthCase {
    const char* name;
    const char* json;
    size_t frames;
};

class RenderedLength : public testing::TestWithParam<LengthCase> {};

TEST_P(RenderedLength, IsTheDurationTimesTheRate) {
    EXPECT_EQ(RenderPatch(Read(GetParam().json)).size(), GetParam().frames);
}

// 0.333 s at 22050 is 7342.65 frames, which must round to 7343 and not be cut to 7342. A loop gets
// no extra frames for its fade, and a voice starting at 1.0 s does not stretch a 0.05 s sound.
INSTANTIATE_TEST_SUITE_P(
    Cases, RenderedLength,
    testing::Values(LengthCase{"Plain", R"({ "duration": 0.1, "voices": [{ "wave": "sine" }] })", 4410},
                    LengthCase{"OtherRate", R"({ "duration": 0.333, "sampleRate": 22050, "voices": [{ "wave": "saw" }] })", 7343},
                    LengthCase{"Loop", R"({ "duration": 0.5, "loop": true, "voices": [{ "wave": "triangle" }] })", 22050},
                    LengthCase{"VoiceAfterTheEnd", R"({ "duration": 0.05, "voices": [{ "wave": "sine", "start": 1.0 }] })", 2205}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Synth, StaysWithinFullScaleEvenWhenOverdriven) {
    const auto samples = RenderPatch(Read(R"({ "duration": 0.1, "normalize": false,
        "voices": [{ "wave": "square", "freq": 300, "gain": 6, "env": { "attack": 0, "sustain": 1 } }] })"));
    const SoundStats stats = Measure(samples, 44100);
    EXPECT_LE(stats.peak, 1.0f);
    EXPECT_GT(stats.clipped, 0.5f) << "six times full scale is held at the rails, not wrapped";
}

TEST(Synth, NormalizesThePeakThenAppliesTheVolume) {
    const auto samples = RenderPatch(Read(R"({ "duration": 0.1, "peak": 0.8, "volume": 0.5,
        "voices": [{ "wave": "sine", "gain": 0.01, "env": { "sustain": 1 } }] })"));
    // Normalizing lifts the 0.01 sine to 0.8, then the volume halves it to 0.4. In the opposite
    // order the peak would come out at 0.8.
    EXPECT_NEAR(Measure(samples, 44100).peak, 0.4f, 1e-3f);
}

TEST(Synth, FrequencyFollowsItsCurve) {
    const int rate = 44100;
    const auto steady = RenderPatch(Read(R"({ "duration": 0.2, "voices": [{ "wave": "sine", "freq": 1000, "env": { "sustain": 1 } }] })"));
    // The window stays 10 ms clear of both ends, where fades could disturb the count.
    EXPECT_NEAR(Crossings(steady, rate, 0.01f, 0.19f), 2000.0f, 20.0f);
    const auto note = RenderPatch(Read(R"({ "duration": 0.2, "voices": [{ "wave": "triangle", "freq": "A5", "env": { "sustain": 1 } }] })"));
    // A5 is 880 Hz, so 1760 crossings a second.
    EXPECT_NEAR(Crossings(note, rate, 0.01f, 0.19f), 1760.0f, 20.0f);
    // Steps: 500 Hz for the first half, 2000 Hz for the second.
    const auto stepped = RenderPatch(Read(R"({ "duration": 0.4, "voices": [{ "wave": "sine",
        "freq": [[0, 500], [0.2, 2000]], "glide": "step", "env": { "sustain": 1 } }] })"));
    EXPECT_NEAR(Crossings(stepped, rate, 0.01f, 0.19f), 1000.0f, 20.0f);
    EXPECT_NEAR(Crossings(stepped, rate, 0.21f, 0.39f), 4000.0f, 40.0f);
    // A smooth sweep passes the geometric middle (1000 Hz) half way.
    const auto swept = RenderPatch(Read(R"({ "duration": 0.4, "voices": [{ "wave": "sine",
        "freq": [[0, 500], [0.4, 2000]], "env": { "sustain": 1 } }] })"));
    // The middle is the square root of 500 × 2000, so 1000 Hz. A sweep linear in Hz would be at
    // 1250 there and read 2500, outside the tolerance. One crossing in this 20 ms window counts
    // for 50 a second, hence the wide margin.
    EXPECT_NEAR(Crossings(swept, rate, 0.19f, 0.21f), 2000.0f, 150.0f);
}

TEST(Synth, EnvelopeShapesTheLevel) {
    const int rate = 44100;
    // Attack 0.1 s, decay 0.1 s to half, held until 0.3 s, released over 0.1 s.
    const auto s = RenderPatch(Read(R"({ "duration": 0.5, "normalize": false, "voices": [{ "wave": "square", "freq": 1000,
        "length": 0.3, "env": { "attack": 0.1, "decay": 0.1, "sustain": 0.5, "release": 0.1, "curve": 1 } }] })"));
    EXPECT_NEAR(Rms(s, rate, 0.045f, 0.055f), 0.5f, 0.05f);  // half way up
    EXPECT_NEAR(Rms(s, rate, 0.095f, 0.105f), 1.0f, 0.05f);  // the top
    EXPECT_NEAR(Rms(s, rate, 0.22f, 0.28f), 0.5f, 0.03f);    // sustain
    EXPECT_NEAR(Rms(s, rate, 0.345f, 0.355f), 0.25f, 0.04f); // half way down
    EXPECT_LT(Rms(s, rate, 0.41f, 0.5f), 1e-4f);             // gone
}

// One filter and one test tone in Hz. The bounds apply to the filtered level divided by the plain
// level, so 1 means the tone passes unchanged.
struct FilterCase {
    const char* name;
    const char* filter;
    float tone;
    float minRatio, maxRatio;
};

class FilterPasses : public testing::TestWithParam<FilterCase> {};

TEST_P(FilterPasses, WhatItShould) {
    const FilterCase& c = GetParam();
    // Quiet enough that a resonant peak stays below full scale.
    const std::string voice = "\"wave\": \"sine\", \"gain\": 0.1, \"freq\": " + std::to_string(c.tone) + ", \"env\": { \"sustain\": 1 }";
    const auto plain = RenderPatch(Read(R"({ "duration": 0.3, "normalize": false, "voices": [{ )" + voice + " }] }"));
    const auto filtered = RenderPatch(
        Read(R"({ "duration": 0.3, "normalize": false, "voices": [{ )" + voice + ", \"filter\": " + c.filter + " }] }"));
    // Both renders use the same voice, so gain and envelope cancel out. The window starts at 0.1 s
    // to let the filter settle.
    const float ratio = Rms(filtered, 44100, 0.1f, 0.25f) / Rms(plain, 44100, 0.1f, 0.25f);
    EXPECT_GE(ratio, c.minRatio) << c.filter << " on " << c.tone << " Hz";
    EXPECT_LE(ratio, c.maxRatio) << c.filter << " on " << c.tone << " Hz";
}

// Tones lie far from the cutoff where a filter should stop or pass them, and on it where it should
// peak. With q 5 the low-pass lifts its cutoff about fivefold, inside the 3 to 7 range.
INSTANTIATE_TEST_SUITE_P(
    Cases, FilterPasses,
    testing::Values(FilterCase{"LowPassStopsHigh", R"({ "type": "lowpass", "cutoff": 300 })", 5000, 0.0f, 0.1f},
                    FilterCase{"LowPassPassesLow", R"({ "type": "lowpass", "cutoff": 300 })", 60, 0.9f, 1.01f},
                    FilterCase{"HighPassStopsLow", R"({ "type": "highpass", "cutoff": 3000 })", 200, 0.0f, 0.1f},
                    FilterCase{"ResonantHighPassPassesHigh", R"({ "type": "highpass", "cutoff": 300, "q": 0.7 })", 6000, 0.95f, 1.05f},
                    FilterCase{"BandPassPassesCentre", R"({ "type": "bandpass", "cutoff": 2000, "q": 4 })", 2000, 0.9f, 1.1f},
                    FilterCase{"BandPassStopsLow", R"({ "type": "bandpass", "cutoff": 2000, "q": 4 })", 300, 0.0f, 0.1f},
                    FilterCase{"ResonantLowPassPeaks", R"({ "type": "lowpass", "cutoff": 1000, "q": 5 })", 1000, 3.0f, 7.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// The burst lasts about 21 ms, which leaves silence until the first echo at 0.1 s. That echo has
// the mix level, 0.8, and the next one is scaled by the feedback: 0.8 × 0.5 = 0.4.
TEST(Synth, EchoRepeatsAfterItsDelay) {
    const int rate = 44100;
    const auto s = RenderPatch(Read(R"({ "duration": 0.35, "normalize": false,
        "voices": [{ "wave": "sine", "freq": 1000, "length": 0.02, "env": { "attack": 0, "sustain": 1, "release": 0.001 } }],
        "echo": { "delay": 0.1, "feedback": 0.5, "mix": 0.8 } })"));
    const float dry = Rms(s, rate, 0.0f, 0.02f);
    EXPECT_LT(Rms(s, rate, 0.03f, 0.09f), 1e-4f);
    EXPECT_NEAR(Rms(s, rate, 0.1f, 0.12f) / dry, 0.8f, 0.05f);
    EXPECT_NEAR(Rms(s, rate, 0.2f, 0.22f) / dry, 0.4f, 0.05f);
}

TEST(Synth, CrushLeavesFewLevels) {
    const auto s = RenderPatch(Read(R"({ "duration": 0.1, "normalize": false,
        "voices": [{ "wave": "sine", "freq": 440, "env": { "sustain": 1 } }], "crush": { "bits": 2, "hold": 4 } })"));
    std::set<float> levels(s.begin(), s.end() - 200); // the tail fade makes in-between values
    EXPECT_LE(levels.size(), 5u);
    // With a hold of 4, the first and last sample of each group must be equal. The loop ends
    // before sample 4000, clear of the faded tail of the 4410 samples.
    for (size_t i = 0; i + 4 < 4000; i += 4) EXPECT_EQ(s[i], s[i + 3]);
}

// Copies start at 0, 0.12 and 0.24 s. A pitchStep of 12 semitones doubles the frequency, giving
// 500, 1000 and 2000 Hz, while gainStep halves the level from 0.7071 to 0.354 and 0.177. Each copy
// is over after about 51 ms, so the gap checked from 60 to 110 ms must be silent.
TEST(Synth, RepeatsComeEverySoOftenAndStepInPitch) {
    const int rate = 44100;
    const auto s = RenderPatch(Read(R"({ "duration": 0.4, "normalize": false, "voices": [{ "wave": "sine", "freq": 500,
        "length": 0.05, "repeat": 3, "every": 0.12, "pitchStep": 12, "gainStep": 0.5,
        "env": { "attack": 0, "sustain": 1, "release": 0.001 } }] })"));
    for (int copy = 0; copy < 3; ++copy) {
        const float at = 0.12f * static_cast<float>(copy);
        EXPECT_NEAR(Rms(s, rate, at + 0.005f, at + 0.045f), 0.7071f * std::pow(0.5f, copy), 0.02f) << copy;
        EXPECT_NEAR(Crossings(s, rate, at + 0.005f, at + 0.045f), 1000.0f * std::pow(2.0f, copy), 60.0f) << copy;
        EXPECT_LT(Rms(s, rate, at + 0.06f, at + 0.11f), 1e-4f) << copy;
    }
}

// 173 Hz over 0.25 s is 43.25 cycles, so the wave does not close on itself and only the loop fade
// can join its ends.
TEST(Synth, LoopRunsIntoItsStartWithoutAClick) {
    const auto s = RenderPatch(Read(R"({ "duration": 0.25, "loop": true, "loopFade": 0.05,
        "voices": [{ "wave": "saw", "freq": 173, "vibrato": { "rate": 5, "depth": 1 }, "env": { "attack": 0.1, "sustain": 1 } }] })"));
    float largestStep = 0.0f;
    for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 1]));
    // The seam is no bigger a step than the waveform's own, and the attack does not dip the start.
    EXPECT_LE(std::fabs(s.front() - s.back()), largestStep);
    // A straight 0.1 s attack would have reached only a fifth of full level by 20 ms. Passing half
    // the steady level takes sound blended in from the loop's end.
    EXPECT_GT(Rms(s, 44100, 0.0f, 0.02f), 0.5f * Rms(s, 44100, 0.1f, 0.25f));
}

} // namespace
} // namespace engine::synth
