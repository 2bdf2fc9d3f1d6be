// Plays through the real OpenAL Soft mixer into its wave-file driver and reads back what sounded.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "WaveRecording.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using test::LoudStretches;
using test::SleepSeconds;
using test::Stretch;

// Builds a mono sine wave at 44100 Hz. Its level and frequency are known exactly, so the tests can
// compare the recording with calculated values.
AudioClip Tone(float hz, float seconds, float amplitude = 0.5f) {
    const int rate = 44100;
    std::vector<float> samples(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = amplitude * std::sin(6.2831853f * hz * static_cast<float>(i) / rate);
    return AudioClip::FromSamples("tone", samples, 1, rate);
}

// Polls every 10 ms and gives up after 5 s, so a source that never finishes leads to a failed
// check instead of a hung run. The steady clock keeps the limit independent of changes to the
// system time.
void WaitUntilDone(const AudioSource& source) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (source.IsPlaying() && std::chrono::steady_clock::now() < limit) SleepSeconds(0.01);
}

// Plays `clip` once on a fresh device, after `setup` has had its say, and returns what was recorded.
template <typename Setup>
std::vector<Stretch> RecordOnce(const AudioClip& clip, AudioGroup group, Setup setup) {
    {
        // The inner scope destroys the source and then the device before the recording is read, so
        // the file is no longer being written at that point.
        AudioDevice device;
        // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and so
        // cannot be used in a function that returns one.
        EXPECT_TRUE(device.IsOpen());
        AudioSource source(device, group);
        source.SetClip(clip);
        // Runs before Play so that volume, pitch and mute hold from the first sample; a later
        // change would split or blur the recorded stretch.
        setup(device, source);
        source.Play();
        WaitUntilDone(source);
        SleepSeconds(0.05);
    }
    return LoudStretches(test::WaveRecording::Read());
}

TEST(Playback, PlayedClipIsRecordedWithItsLengthAndPitch) {
    {
        AudioDevice device;
        ASSERT_TRUE(device.IsOpen());
        AudioSource source(device);
        source.SetClip(Tone(440.0f, 0.3f));
        source.Play();
        EXPECT_TRUE(source.IsPlaying());
        WaitUntilDone(source);
        EXPECT_FALSE(source.IsPlaying());
        SleepSeconds(0.05);
    }
    const test::Recording recorded = test::WaveRecording::Read();
    const auto stretches = LoudStretches(recorded);
    ASSERT_EQ(stretches.size(), 1u);
    EXPECT_NEAR(stretches[0].end - stretches[0].start, 0.3f, 0.03f);
    // A sine of amplitude 0.5 has an rms of about 0.35, so 0.1 leaves room for level lost in the
    // mix while still ruling out near silence.
    EXPECT_GT(stretches[0].rms, 0.1f);
    // A sine crosses zero twice per cycle, so 440 Hz gives 880 crossings. Trimming 20 ms from both
    // ends keeps the edges of the sound out of the count.
    EXPECT_NEAR(test::ZeroCrossingsPerSecond(recorded, stretches[0].start + 0.02f, stretches[0].end - 0.02f), 880.0f, 15.0f);
}

TEST(Playback, PitchScalesTheFrequency) {
    const auto stretches = RecordOnce(Tone(440.0f, 0.4f), AudioGroup::Effects, [](AudioDevice&, AudioSource& source) {
        source.SetPitch(2.0f);
    });
    // RecordOnce returns only the stretches, so the recording it left behind is read again for its
    // samples.
    const test::Recording recorded = test::WaveRecording::Read();
    ASSERT_EQ(stretches.size(), 1u);
    // Double pitch plays the clip in half the time, 0.4 s becoming 0.2 s, and moves 440 Hz to 880
    // Hz, hence the 1760 crossings below.
    EXPECT_NEAR(stretches[0].end - stretches[0].start, 0.2f, 0.03f);
    EXPECT_NEAR(test::ZeroCrossingsPerSecond(recorded, stretches[0].start + 0.02f, stretches[0].end - 0.02f), 1760.0f, 30.0f);
}

struct MuteCase {
    // Becomes part of the test's name, so it must be unique among the cases and hold only letters,
    // digits and underscores.
    const char* name;
    AudioGroup played;
    AudioGroup muted;
    bool heard;
};

class MutedGroup : public testing::TestWithParam<MuteCase> {};

TEST_P(MutedGroup, SilencesOnlyItsOwnSounds) {
    const MuteCase& c = GetParam();
    const auto stretches = RecordOnce(Tone(440.0f, 0.2f), c.played, [&](AudioDevice& device, AudioSource&) {
        device.SetGroupMuted(c.muted, true);
    });
    // A muted clip still plays to its end, so the wait in RecordOnce finishes normally and only
    // the loud stretch is absent.
    EXPECT_EQ(stretches.size(), c.heard ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, MutedGroup,
                         testing::Values(MuteCase{"EffectsMuted", AudioGroup::Effects, AudioGroup::Effects, false},
                                         MuteCase{"MusicMuted", AudioGroup::Music, AudioGroup::Music, false},
                                         MuteCase{"OtherGroupMuted", AudioGroup::Effects, AudioGroup::Music, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A loop plays through three phases of `phase` seconds; `middle` changes the device for the second.
template <typename Middle, typename After>
std::vector<Stretch> RecordThreePhases(AudioGroup group, Middle middle, After after) {
    const float phase = 0.25f;
    {
        AudioDevice device;
        EXPECT_TRUE(device.IsOpen());
        AudioSource loop(device, group);
        // Half a second of 440 Hz is exactly 220 cycles, so the loop joins without a jump and is
        // recorded as unbroken sound.
        loop.SetClip(Tone(440.0f, 0.5f));
        // Needed because the three phases last 0.75 s, longer than the clip. Under a mute the clip
        // runs on unheard and would be over when the third phase starts.
        loop.SetLoop(true);
        loop.Play();
        SleepSeconds(phase);
        middle(device, loop);
        SleepSeconds(phase);
        after(device, loop);
        SleepSeconds(phase);
        loop.Stop();
        SleepSeconds(0.05);
    }
    return LoudStretches(test::WaveRecording::Read());
}

void ExpectSoundGapSound(const std::vector<Stretch>& stretches) {
    ASSERT_EQ(stretches.size(), 2u);
    EXPECT_GT(stretches[1].start - stretches[0].end, 0.15f); // the silent middle phase
    // The second stretch must come back within a tenth of the first one's level, so a group volume
    // restored only in part would fail.
    EXPECT_NEAR(stretches[1].rms, stretches[0].rms, 0.1f * stretches[0].rms);
}

TEST(Playback, UnmutingRestoresTheNormalLevel) {
    const auto stretches = RecordThreePhases(
        AudioGroup::Music, [](AudioDevice& device, AudioSource&) { device.SetGroupMuted(AudioGroup::Music, true); },
        [](AudioDevice& device, AudioSource&) { device.SetGroupMuted(AudioGroup::Music, false); });
    ExpectSoundGapSound(stretches);
}

TEST(Playback, PauseAllStopsOutputUntilResumeAll) {
    // Taken inside the pause but checked after the recording, because the loop no longer exists by
    // then.
    bool playingWhilePaused = false;
    const auto stretches = RecordThreePhases(
        AudioGroup::Effects,
        [&](AudioDevice& device, AudioSource& loop) {
            device.PauseAll();
            playingWhilePaused = loop.IsPlaying();
        },
        [](AudioDevice& device, AudioSource&) { device.ResumeAll(); });
    ExpectSoundGapSound(stretches);
    EXPECT_TRUE(playingWhilePaused) << "an application pause is not the sound's own pause";
}

TEST(Playback, VolumesMultiply) {
    struct Case {
        float global, group, source, expected;
    };
    // The expected value is the product of the three volumes, as in 0.5 * 0.5 * 1 = 0.25. The row
    // of ones must stay first, since its level becomes the reference for the others.
    const Case cases[] = {{1.0f, 1.0f, 1.0f, 1.0f}, {0.5f, 1.0f, 1.0f, 0.5f}, {1.0f, 0.5f, 1.0f, 0.5f},
                          {1.0f, 1.0f, 0.25f, 0.25f}, {0.5f, 0.5f, 1.0f, 0.25f}};
    float reference = 0.0f;
    for (const Case& c : cases) {
        const auto stretches = RecordOnce(Tone(440.0f, 0.15f), AudioGroup::Effects, [&](AudioDevice& device, AudioSource& source) {
            device.SetGlobalVolume(c.global);
            device.SetGroupVolume(AudioGroup::Effects, c.group);
            source.SetVolume(c.source);
        });
        ASSERT_EQ(stretches.size(), 1u);
        if (reference == 0.0f) reference = stretches[0].rms;
        // Dividing by the reference cancels whatever gain the mixer itself applies, leaving only
        // the effect of the volumes.
        EXPECT_NEAR(stretches[0].rms / reference, c.expected, 0.05f) << c.global << " " << c.group << " " << c.source;
    }
}

float RecordOneShots(const AudioClip& clip, int copies) {
    {
        AudioDevice device;
        EXPECT_TRUE(device.IsOpen());
        for (int i = 0; i < copies; ++i) device.PlayOneShot(clip);
        EXPECT_EQ(device.PlayingCount(), copies);
        SleepSeconds(clip.Seconds() + 0.15);
        // Gives the device its chance to collect finished one-shots before they are counted. The
        // sleep above outlasts the clip by 0.15 s, so none should still be sounding.
        device.Update();
        EXPECT_EQ(device.PlayingCount(), 0) << "finished one-shots give their sources back";
    }
    const auto stretches = LoudStretches(test::WaveRecording::Read());
    EXPECT_EQ(stretches.size(), 1u);
    // A silent recording gives 0 instead of reading past an empty list; the caller's check on
    // `one` then stops before dividing by it.
    return stretches.empty() ? 0.0f : stretches[0].rms;
}

TEST(Playback, OneShotsOfOneClipOverlap) {
    // The low amplitude leaves headroom: two copies in phase add up to 0.5, well under full scale,
    // so clipping cannot spoil the ratio.
    const AudioClip clip = Tone(440.0f, 0.2f, 0.25f);
    const float one = RecordOneShots(clip, 1);
    const float two = RecordOneShots(clip, 2);
    ASSERT_GT(one, 0.0f);
    // A ratio near 1 would mean that the second copy replaced the first or was dropped.
    EXPECT_NEAR(two / one, 2.0f, 0.1f); // started together, so in phase
}

} // namespace
} // namespace engine
