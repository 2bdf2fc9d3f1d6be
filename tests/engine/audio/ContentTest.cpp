// Every sound and song the game ships: it loads cleanly and renders into something sane,
// the numbers standing in for a listen.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/SoundBank.h"
#include "engine/audio/synth/Renderer.h"
#include "engine/audio/synth/SoundStats.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

const std::string root = GRIBBLET_SOURCE_DIR;

// Names the game's classes play; each must be a sound file.
const char* const gameSounds[] = {
    "peck", "crunch", "burst", "boom", "laser", "coin", "click", "error", "worm_hello", "worm_hello_gold", "buzz",
    "saucer_start", "saucer_attack", "saucer_idle", "freeze", "color_loop", "fire", "fireworks", "tear", "magic",
    "blink", "shine", "shot_rifle", "shot_pistol", "shot_shotgun", "cough1", "cough2", "fail", "win", "footstep1",
    "footstep2", "eat1", "eat2", "eat3", "timer_tick", "whoosh", "pop", "kick", "star", "crack", "detonator",
    "tutorial_good", "tutorial_bad"};

// The sounds whose patches must have `loop` set. EverySoundRendersShortAndSane compares the flag
// in both directions, so a new looping sound has to be added here, and a one-shot listed here
// fails.
const char* const loops[] = {"buzz", "saucer_idle", "color_loop", "timer_tick"};

// The tests share one bank, loaded a single time for the suite, because reading all the content
// again for each test would be wasted work. Treat it as read-only in new tests; only
// ClipsComeOutOfTheBankReadyToPlay asks it to render.
class Content : public testing::Test {
protected:
    // Load problems are not checked here. They stay in the bank's error and warning lists, where
    // LoadsWithoutErrorsOrWarnings reports them.
    static void SetUpTestSuite() {
        bank = new SoundBank;
        bank->LoadSounds(root + "/content/sounds");
        bank->LoadMusic(root + "/content/music");
    }
    static void TearDownTestSuite() {
        delete bank;
        bank = nullptr;
    }
    static SoundBank* bank;
};
SoundBank* Content::bank = nullptr;

TEST_F(Content, LoadsWithoutErrorsOrWarnings) {
    // The streamed message is evaluated only when the expectation fails, so `front()` is not
    // called on an empty list.
    EXPECT_TRUE(bank->Errors().empty()) << bank->Errors().front();
    EXPECT_TRUE(bank->Warnings().empty()) << bank->Warnings().front();
    for (const char* name : gameSounds) EXPECT_NE(bank->FindPatch(name), nullptr) << name;
    EXPECT_NE(bank->FindSong("music"), nullptr);
    EXPECT_NE(bank->FindSong("fogmusic"), nullptr);
}

TEST_F(Content, EverySoundRendersShortAndSane) {
    // Walks the bank's own names rather than `gameSounds`, so a sound file that no class plays yet
    // is held to the same limits.
    for (const std::string& name : bank->SoundNames()) {
        const synth::Patch& patch = *bank->FindPatch(name);
        const std::vector<float> samples = synth::RenderPatch(patch);
        const synth::SoundStats s = synth::Measure(samples, patch.sampleRate);
        const bool loop = std::find(std::begin(loops), std::end(loops), name) != std::end(loops);
        EXPECT_EQ(patch.loop, loop) << name;
        // The length is rounded, not cut off: 0.25 s at 22050 Hz is 5512.5 samples, which must
        // come out as 5513.
        EXPECT_EQ(samples.size(), static_cast<size_t>(std::lround(patch.duration * patch.sampleRate))) << name;
        EXPECT_LE(s.seconds, 2.0f) << name;
        EXPECT_GT(s.rms, 0.01f) << name << " is nearly silent";
        EXPECT_GT(s.peak, 0.3f) << name;
        EXPECT_EQ(s.clipped, 0.0f) << name << " reaches full scale";
        EXPECT_LT(std::fabs(s.mean), 0.02f) << name << " is off centre";
        if (loop) {
            // The limit is the sound's own largest step rather than a fixed number, so a harsh
            // waveform that jumps a lot anyway is not failed for it.
            EXPECT_LE(s.seamJump, s.largestStep) << name << " clicks where it loops";
        } else {
            // Loops skip these two checks because they are meant to be still sounding at their
            // last sample.
            EXPECT_LT(s.endLevel, 0.1f) << name << " is cut off while still sounding";
            EXPECT_LT(s.attack, 0.4f) << name << " is slow to be heard";
        }
    }
}

TEST_F(Content, BothSongsLoopForHalfAMinuteOrSo) {
    for (const char* name : {"music", "fogmusic"}) {
        const synth::Song& song = *bank->FindSong(name);
        const std::vector<float> samples = synth::RenderSong(song);
        const synth::SoundStats s = synth::Measure(samples, song.sampleRate);
        EXPECT_TRUE(song.loop) << name;
        EXPECT_GE(s.seconds, 20.0f) << name;
        EXPECT_LE(s.seconds, 40.0f) << name;
        EXPECT_GE(song.bars, 8) << name;
        EXPECT_GT(s.rms, 0.05f) << name;
        EXPECT_EQ(s.clipped, 0.0f) << name;
        EXPECT_LE(s.seamJump, s.largestStep) << name << " clicks where it loops";
        // No long hole anywhere: every second carries sound.
        for (float t = 0.0f; t + 1.0f <= s.seconds; t += 1.0f) {
            // The loop condition keeps this one-second window inside the samples. A remainder
            // shorter than a second is not measured: a 30.5 s song is checked in windows starting
            // at 0 to 29 s.
            const auto from = samples.begin() + static_cast<long>(t * song.sampleRate);
            const synth::SoundStats second = synth::Measure({&*from, static_cast<size_t>(song.sampleRate)}, song.sampleRate);
            EXPECT_GT(second.rms, 0.02f) << name << " at " << t << " s";
        }
    }
    EXPECT_GT(bank->FindSong("music")->tempo, bank->FindSong("fogmusic")->tempo) << "the fog track is the slower";
}

TEST_F(Content, ClipsComeOutOfTheBankReadyToPlay) {
    // The capture has to exist before RenderAll, or lines logged while rendering would be missed
    // by the last check.
    LogCapture log;
    bank->RenderAll();
    for (const std::string& name : bank->SoundNames()) EXPECT_FALSE(bank->Sound(name).IsPlaceholder()) << name;
    const AudioClip music = bank->Music("music");
    EXPECT_EQ(music.Channels(), 1);
    EXPECT_EQ(music.SampleRate(), 22050);
    EXPECT_TRUE(log.Lines().empty());
}

} // namespace
} // namespace engine
