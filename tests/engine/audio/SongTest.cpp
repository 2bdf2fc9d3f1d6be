/*
 * Parses small JSON songs, renders them to samples and checks the result by measurement instead of
 * by stored audio. The tests share one route: Read turns the text into a Song, RenderSong makes
 * the samples, and Rms or Crossings reads the level or pitch of a window given in seconds. Tempo
 * and beat counts fix where each window must lie.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/synth/SongReader.h"

namespace engine::synth {
namespace {

// A parse error fails the test but does not stop it: a default Song is returned and the later
// checks still run. The message is built only when the check fails, so front() is then read from a
// list that has an entry.
Song Read(const std::string& json) {
    Problems problems;
    auto song = ParseSong(json, "song.json", problems);
    EXPECT_TRUE(problems.errors.empty()) << problems.errors.front();
    return song.value_or(Song{});
}

float Rms(const std::vector<float>& s, int rate, float from, float to) {
    double sum = 0.0;
    const size_t begin = static_cast<size_t>(from * rate), end = std::min(s.size(), static_cast<size_t>(to * rate));
    for (size_t i = begin; i < end; ++i) sum += static_cast<double>(s[i]) * s[i];
    return end > begin ? static_cast<float>(std::sqrt(sum / static_cast<double>(end - begin))) : 0.0f;
}

// Counts sign changes per second. A plain tone crosses zero twice a cycle, so 440 Hz reads as
// about 880. The window must hold samples, since its length is the divisor.
float Crossings(const std::vector<float>& s, int rate, float from, float to) {
    const size_t begin = static_cast<size_t>(from * rate), end = std::min(s.size(), static_cast<size_t>(to * rate));
    int count = 0;
    for (size_t i = begin + 1; i < end; ++i) count += (s[i - 1] < 0.0f) != (s[i] < 0.0f);
    return static_cast<float>(count) * static_cast<float>(rate) / static_cast<float>(end - begin);
}

// A bare JSON member, spliced into an "instruments" object. The 5 ms release lets a following rest
// fall silent almost at once.
const char* const organ = R"("organ": { "voices": [{ "wave": "sine", "env": { "attack": 0.001, "sustain": 1, "release": 0.005 } }] })";

TEST(Song, NotesSoundAtTheirBeatsAndPitches) {
    // 120 bpm: half a second a beat. A4 on beat 0, rest, C5 on beat 2 for two beats.
    const Song song = Read(std::string(R"({ "tempo": 120, "bars": 1, "loop": false, "instruments": { )") + organ +
                           R"(}, "tracks": [{ "instrument": "organ", "gate": 1, "notes": "A4:1 r:1 C5:2" }] })");
    const auto s = RenderSong(song);
    const int rate = song.sampleRate;
    EXPECT_GE(s.size(), static_cast<size_t>(2 * rate));
    EXPECT_NEAR(Crossings(s, rate, 0.05f, 0.45f), 880.0f, 15.0f);
    // The first note ends at 0.5 s, so by 0.52 s its release is over.
    EXPECT_LT(Rms(s, rate, 0.52f, 0.98f), 1e-4f);
    EXPECT_NEAR(Crossings(s, rate, 1.05f, 1.95f), 2.0f * 523.25f, 15.0f);
}

TEST(Song, LengthIsTheBarsAtTheTempo) {
    const Song song = Read(std::string(R"({ "tempo": 90, "bars": 3, "beatsPerBar": 3, "sampleRate": 16000, "instruments": { )") +
                           organ + R"(}, "tracks": [{ "instrument": "organ", "notes": "C4:1" }] })");
    // 3 bars of 3 beats are 9 beats of 60/90 s, so 6 s or 96000 frames.
    EXPECT_EQ(RenderSong(song).size(), static_cast<size_t>(std::lround(9 * 60.0 / 90.0 * 16000)));
}

TEST(Song, ALoopsLastNoteRingsIntoItsStart) {
    // A long release on the last beat: looped, its tail lands at the start.
    const std::string json = std::string(R"({ "tempo": 120, "bars": 1, "loop": LOOP, "instruments": {
        "bell": { "voices": [{ "wave": "sine", "env": { "attack": 0.001, "sustain": 1, "release": 0.4, "curve": 1 } }] } },
        "tracks": [{ "instrument": "bell", "notes": "r:3 A4:1" }] })");
    auto withLoop = [&](const char* value) {
        // LOOP is not valid JSON until it is replaced, and each call works on its own copy of the
        // text.
        std::string text = json;
        text.replace(text.find("LOOP"), 4, value);
        return RenderSong(Read(text));
    };
    const auto looped = withLoop("true");
    const auto open = withLoop("false");
    const int rate = 22050;
    EXPECT_EQ(looped.size(), static_cast<size_t>(2 * rate));
    EXPECT_GT(open.size(), looped.size());
    // Beat 0 is a rest, so sound here can only be the wrapped tail.
    EXPECT_GT(Rms(looped, rate, 0.0f, 0.1f), 0.1f);
    EXPECT_LT(Rms(open, rate, 0.0f, 0.1f), 1e-6f);
    // The loop is 2 s long, so open's 2.0 to 2.1 s is what lands on 0.0 to 0.1 s.
    EXPECT_NEAR(Rms(looped, rate, 0.0f, 0.1f), Rms(open, rate, 2.0f, 2.1f), 1e-3f);
}

TEST(Song, DrumHitsPlayAtTheRootAndRenderAlike) {
    const Song song = Read(R"({ "tempo": 120, "bars": 1, "instruments": {
        "kick": { "root": "C4", "voices": [{ "wave": "sine", "freq": [[0, 150], [0.05, 50]], "length": 0.1, "env": { "decay": 0.1 } }] } },
        "tracks": [{ "instrument": "kick", "notes": "x:1 x:1 x:1:0.5 r:1" }] })");
    const auto s = RenderSong(song);
    const size_t beat = static_cast<size_t>(0.5 * song.sampleRate);
    // The 0.1 s kick ends well inside its half-second beat, so beats can be compared sample by
    // sample. The third hit carries 0.5 and must be the first at half level.
    for (size_t i = 0; i < beat; i += 7) {
        EXPECT_FLOAT_EQ(s[i], s[beat + i]);
        EXPECT_NEAR(s[2 * beat + i], 0.5f * s[i], 1e-6f);
    }
}

} // namespace
} // namespace engine::synth
