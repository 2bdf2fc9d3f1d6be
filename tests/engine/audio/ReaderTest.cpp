/*
 * Feeds short texts to the note, patch and song readers and checks both the values they produce
 * and the wording of their complaints. The tests climb from single pitches and beat counts to note
 * strings, then to patches, and last to songs, which build on both: their instruments hold voices
 * and their tracks hold notes. A reader signals failure by an empty or false result, and the
 * reason goes into an error string or a Problems object. Rejected JSON is table-driven: a row
 * pairs a broken text with a fragment that the first error must contain.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/synth/NoteText.h"
#include "engine/audio/synth/PatchReader.h"
#include "engine/audio/synth/SongReader.h"

namespace engine::synth {
namespace {

struct PitchCase {
    const char* text;
    int midi; // -1: rejected
};

TEST(NoteText, PitchNamesAndNumbers) {
    // The numbers follow 12 * (octave + 1) + semitone: C4 is 12 * 5 + 0 = 60, and C#5 and Db5 are
    // both 72 + 1 = 73. The valid range is 0 to 127, so G9 at 127 is the last name accepted and
    // Ab9, one higher, is refused. A name without an octave is refused too, while a lower-case
    // letter is fine.
    const PitchCase cases[] = {{"C4", 60},  {"A4", 69},  {"C#5", 73}, {"Db5", 73}, {"B3", 59},  {"C-1", 0},
                               {"G9", 127}, {"60", 60},  {"0", 0},    {"127", 127}, {"H4", -1}, {"C10", -1},
                               {"128", -1}, {"", -1},    {"C#", -1},  {"c4", 60},   {"E", -1},  {"Ab9", -1}};
    for (const PitchCase& c : cases) {
        const auto midi = ParsePitch(c.text);
        // An empty result turns into the table's mark for a rejected text. It cannot be confused
        // with a real pitch, since those start at 0.
        EXPECT_EQ(midi.value_or(-1), c.midi) << c.text;
    }
}

TEST(NoteText, BeatsAreNumbersOrFractions) {
    EXPECT_FLOAT_EQ(ParseBeats("0.5").value_or(-1), 0.5f);
    EXPECT_FLOAT_EQ(ParseBeats("1/3").value_or(-1), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(ParseBeats("2").value_or(-1), 2.0f);
    // A length must be above zero and the whole text must be used, so "2beats" fails although it
    // starts with a valid number, and "1/0" fails instead of becoming infinite.
    for (const char* bad : {"0", "-1", "x", "", "1/0", "1/", "2beats"}) EXPECT_FALSE(ParseBeats(bad)) << bad;
}

TEST(NoteText, ReadsNotesChordsRestsAndVelocities) {
    // Both input and output: ParseNotes places the first note at this beat and leaves it at the
    // end of the last token. Here 1 + 0.5 + 0.5 + 2 = 4 beats move it from 4 to 8; the bar line
    // and the line break take no time.
    float beat = 4.0f;
    std::vector<NoteEvent> notes;
    std::string error;
    ASSERT_TRUE(ParseNotes("C4:1 | r:0.5 E4+G4:0.5:0.6\n x:2", beat, notes, error)) << error;
    EXPECT_FLOAT_EQ(beat, 8.0f);
    // Four tokens give three events, because the rest only moves time forward.
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_FLOAT_EQ(notes[0].beat, 4.0f);
    EXPECT_EQ(notes[0].pitches, std::vector<int>{60});
    // C4 fills beats 4 to 5 and the rest runs to 5.5, where the chord begins.
    EXPECT_FLOAT_EQ(notes[1].beat, 5.5f);
    EXPECT_EQ(notes[1].pitches, (std::vector<int>{64, 67}));
    EXPECT_FLOAT_EQ(notes[1].velocity, 0.6f);
    // An `x` token is kept as an event with the single pitch -1, unlike a rest. Code that reads
    // notes must handle that value before using it as a pitch.
    EXPECT_EQ(notes[2].pitches, std::vector<int>{-1});
    EXPECT_FLOAT_EQ(notes[2].beats, 2.0f);
}

TEST(NoteText, ErrorsNameTheToken) {
    // Notes are counted from 1 across the whole text, and the message quotes the full token before
    // the part at fault, so an error can be found in a long line of notes.
    const char* const cases[][2] = {{"C4:1 E4:1 H4:1", "note 3 'H4:1': unknown pitch 'H4'"},
                                    {"C4", "note 1 'C4': expected pitch:beats"},
                                    {"C4:1 D4:zero", "note 2 'D4:zero': beats 'zero'"},
                                    {"C4:1:9", "note 1 'C4:1:9': velocity '9'"}};
    for (const auto& c : cases) {
        float beat = 0.0f;
        std::vector<NoteEvent> notes;
        std::string error;
        EXPECT_FALSE(ParseNotes(c[0], beat, notes, error));
        EXPECT_NE(error.find(c[1]), std::string::npos) << error;
    }
}

// One row of the rejection tables, shared by the patch and song suites. It holds bare pointers and
// gtest keeps the rows until the tests run, so the text behind `json` must live that long: use a
// literal or a string at namespace scope, not a temporary.
struct BadContent {
    const char* name;
    const char* json;
    const char* message;
};

class BadPatch : public testing::TestWithParam<BadContent> {};

TEST_P(BadPatch, IsRejectedNamingFileEntryAndField) {
    Problems problems;
    // The path serves as a label for messages; the JSON itself is passed in, so no such file has
    // to exist.
    EXPECT_FALSE(ParsePatch(GetParam().json, "sounds/peck.json", problems));
    // Stops here if nothing was reported, since the next line reads the first error.
    ASSERT_FALSE(problems.errors.empty());
    EXPECT_NE(problems.errors.front().find(GetParam().message), std::string::npos) << problems.errors.front();
}

// A row carries a single defect, so the first error has to be the one it names. The messages show
// the nesting from the outside in: file, voice counted from 1, sub-object, field. A misspelt wave
// in the second of two voices is thus reported under "voice 2". Keep that order when adding rows,
// because the fragments are matched literally.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadPatch,
    testing::Values(
        BadContent{"NotJson", "{ \"duration\": ", "sounds/peck.json: not valid JSON"},
        BadContent{"NotAnObject", "[1, 2]", "sounds/peck.json: expected an object"},
        BadContent{"NoDuration", R"({ "voices": [{ "wave": "sine" }] })", "sounds/peck.json: field 'duration': missing"},
        BadContent{"DurationText", R"({ "duration": "long", "voices": [{ "wave": "sine" }] })",
                   "sounds/peck.json: field 'duration': expected a number, got \"long\""},
        BadContent{"NoVoices", R"({ "duration": 1 })", "sounds/peck.json: field 'voices': missing"},
        BadContent{"EmptyVoices", R"({ "duration": 1, "voices": [] })", "field 'voices': expected a list of at least one voice"},
        BadContent{"BadWave", R"({ "duration": 1, "voices": [{ "wave": "sine" }, { "wave": "sqare" }] })",
                   "sounds/peck.json: voice 2: field 'wave': 'sqare' is not sine, square, triangle, saw or noise"},
        BadContent{"FreqTooHigh", R"({ "duration": 1, "voices": [{ "wave": "sine", "freq": 90000 }] })",
                   "sounds/peck.json: voice 1: field 'freq': 90000 is not a value in 0 .. 22000 or a note name"},
        BadContent{"FreqBadNote", R"({ "duration": 1, "voices": [{ "wave": "sine", "freq": [[0, "C4"], [0.1, "Q4"]] }] })",
                   "voice 1: field 'freq': point [0.1,\"Q4\"] must be [seconds, value]"},
        BadContent{"FreqTimesFalling", R"({ "duration": 1, "voices": [{ "wave": "sine", "freq": [[0.2, 100], [0.1, 200]] }] })",
                   "voice 1: field 'freq': point [0.1,200]"},
        BadContent{"NegativeAttack", R"({ "duration": 1, "voices": [{ "wave": "sine", "env": { "attack": -1 } }] })",
                   "sounds/peck.json: voice 1: env: field 'attack': -1 is outside 0 .. 10"},
        BadContent{"BadFilter", R"({ "duration": 1, "voices": [{ "wave": "noise", "filter": { "type": "notch" } }] })",
                   "sounds/peck.json: voice 1: filter: field 'type': 'notch' is not lowpass, highpass or bandpass"},
        BadContent{"BadGlide", R"({ "duration": 1, "voices": [{ "wave": "sine", "glide": "wobbly" }] })",
                   "voice 1: field 'glide': 'wobbly'"},
        BadContent{"RepeatFraction", R"({ "duration": 1, "voices": [{ "wave": "sine", "repeat": 2.5 }] })",
                   "voice 1: field 'repeat': expected a whole number in 1 .. 64, got 2.5"},
        BadContent{"EchoWithoutDelay", R"({ "duration": 1, "voices": [{ "wave": "sine" }], "echo": { "mix": 0.5 } })",
                   "sounds/peck.json: echo: field 'delay': missing"},
        BadContent{"LoopNotBoolean", R"({ "duration": 1, "loop": 1, "voices": [{ "wave": "sine" }] })",
                   "field 'loop': expected true or false, got 1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PatchReader, UnknownFieldsAreWarnedAboutButKept) {
    Problems problems;
    // The misspelt `atack` is harmless to parsing: the reader ignores the field and still returns
    // a patch, and only the warning reveals that the value had no effect.
    const auto patch = ParsePatch(R"({ "duration": 0.5, "voices": [{ "wave": "sine", "env": { "atack": 0.1 } }] })",
                                  "sounds/click.json", problems);
    ASSERT_TRUE(patch);
    // The name is the file name without directory or extension, so "sounds/click.json" becomes
    // "click". The JSON has no name field of its own.
    EXPECT_EQ(patch->name, "click");
    ASSERT_EQ(problems.warnings.size(), 1u);
    EXPECT_EQ(problems.warnings[0], "sounds/click.json: voice 1: env: unknown field 'atack' ignored");
}

TEST(PatchReader, ReadsWhatItIsGiven) {
    Problems problems;
    const auto patch = ParsePatch(R"({ "duration": 0.25, "sampleRate": 22050, "loop": true, "volume": 0.5,
        "voices": [{ "wave": "square", "freq": [[0, "A4"], [0.1, 880]], "glide": "step", "duty": 0.25,
                     "env": { "attack": 0.01, "decay": 0.2, "sustain": 0.3, "release": 0.4, "curve": 3 },
                     "start": 0.05, "length": 0.1, "repeat": 2, "every": 0.07, "pitchStep": 7, "seed": 12,
                     "filter": { "type": "bandpass", "cutoff": 1500, "q": 2 } }],
        "crush": { "bits": 8, "hold": 3 }, "echo": { "delay": 0.1 } })", "x/bell.json", problems);
    ASSERT_TRUE(patch) << problems.errors.front();
    EXPECT_TRUE(problems.warnings.empty());
    EXPECT_EQ(patch->sampleRate, 22050);
    EXPECT_TRUE(patch->loop);
    const Voice& v = patch->voices.at(0);
    EXPECT_EQ(v.wave, Wave::Square);
    ASSERT_EQ(v.freq.points.size(), 2u);
    // A note name is turned into its frequency, A4 giving 440 Hz, and may stand in the same list
    // as plain numbers such as the 880 after it.
    EXPECT_FLOAT_EQ(v.freq.points[0].second, 440.0f);
    EXPECT_EQ(v.freq.glide, Glide::Step);
    EXPECT_FLOAT_EQ(v.env.release, 0.4f);
    EXPECT_EQ(v.env.curve, 3);
    EXPECT_EQ(v.repeat, 2);
    EXPECT_EQ(v.seed, 12u);
    EXPECT_EQ(v.filter.type, FilterType::BandPass);
    EXPECT_EQ(patch->crush.bits, 8);
    // The JSON gives the echo only a delay, so this is the default feedback. A change to that
    // default has to be made here as well.
    EXPECT_FLOAT_EQ(patch->echo.feedback, 0.3f);
}

// The text stops on purpose after the patterns; Song() adds the tracks and the closing brace. Two
// bars make 8 beats, half a second each at tempo 120, and pattern `a` is two notes lasting 2
// beats. The expected lengths and counts below depend on these figures.
const char* const songStart = R"({ "tempo": 120, "bars": 2,
    "instruments": { "bass": { "voices": [{ "wave": "triangle" }] } },
    "patterns": { "a": "C3:1 G2:1" }, )";

// Takes the same rows as BadPatch but needs a class of its own, because gtest ties a set of cases
// to the class name and these go to ParseSong.
class BadSong : public testing::TestWithParam<BadContent> {};

TEST_P(BadSong, IsRejectedNamingFileEntryAndField) {
    Problems problems;
    EXPECT_FALSE(ParseSong(GetParam().json, "music/music.json", problems));
    ASSERT_FALSE(problems.errors.empty());
    EXPECT_NE(problems.errors.front().find(GetParam().message), std::string::npos) << problems.errors.front();
}

std::string Song(const std::string& tracks) { return std::string(songStart) + "\"tracks\": " + tracks + " }"; }

// These texts are put together at run time, so they are kept as named constants whose `c_str()`
// stays valid while the table below points into them. A track with a name is reported by it, one
// without by its position, as in "track 1".
const std::string unknownInstrument = Song(R"([{ "name": "lead", "instrument": "flute", "notes": "C4:1" }])");
const std::string badNote = Song(R"([{ "name": "bass", "instrument": "bass", "notes": "C3:1 C3:1 H3:1" }])");
const std::string unknownPattern = Song(R"([{ "instrument": "bass", "play": ["a", "b*2"] }])");
// A repeat count that is not a number is reported with the same message as an unknown pattern,
// quoting the whole entry.
const std::string badRepeat = Song(R"([{ "instrument": "bass", "play": ["a*x"] }])");
// Five rounds of the 2-beat pattern make 10 beats, past the 8 that two bars hold.
const std::string tooLong = Song(R"([{ "name": "bass", "instrument": "bass", "play": ["a*5"] }])");
const std::string bothKinds = Song(R"([{ "instrument": "bass", "play": ["a"], "notes": "C3:1" }])");
// Written out in full because Song() supplies a valid instrument. It shows that an instrument's
// voices are checked like a patch's, with the instrument's name added to the message.
const std::string badInstrument =
    R"({ "tempo": 120, "instruments": { "bass": { "voices": [{ "wave": "bell" }] } }, "tracks": [{ "instrument": "bass", "notes": "C3:1" }] })";

INSTANTIATE_TEST_SUITE_P(
    Cases, BadSong,
    testing::Values(BadContent{"NoTempo", R"({ "instruments": {}, "tracks": [] })", "music/music.json: field 'tempo': missing"},
                    BadContent{"UnknownInstrument", unknownInstrument.c_str(),
                               "music/music.json: track 'lead': field 'instrument': 'flute' is not one of the song's instruments"},
                    BadContent{"BadNote", badNote.c_str(),
                               "music/music.json: track 'bass': field 'notes': note 3 'H3:1': unknown pitch 'H3'"},
                    BadContent{"UnknownPattern", unknownPattern.c_str(),
                               "music/music.json: track 1: field 'play': \"b*2\" is not a known pattern"},
                    BadContent{"BadRepeat", badRepeat.c_str(), "track 1: field 'play': \"a*x\" is not a known pattern"},
                    BadContent{"TooLong", tooLong.c_str(),
                               "music/music.json: track 'bass': field 'play': lasts 10 beats but the song has 8"},
                    BadContent{"BothKinds", bothKinds.c_str(), "track 1: field 'play': give either 'play'"},
                    BadContent{"BadInstrumentVoice", badInstrument.c_str(),
                               "music/music.json: instrument 'bass': voice 1: field 'wave': 'bell'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SongReader, ReadsTracksFromPatternsAndNotes) {
    Problems problems;
    const auto song = ParseSong(Song(R"([{ "name": "low", "instrument": "bass", "gain": 0.5, "play": ["a", "a*2"] },
                                         { "instrument": "bass", "notes": "r:3 E3+G3:1:0.5" }])"),
                                "music/test.json", problems);
    ASSERT_TRUE(song) << problems.errors.front();
    EXPECT_EQ(song->name, "test");
    // 8 beats at half a second each. The length follows from the bars, not the notes: both tracks
    // end earlier.
    EXPECT_FLOAT_EQ(song->Seconds(), 4.0f);
    ASSERT_EQ(song->tracks.size(), 2u);
    // "a" gives two notes and "a*2" four more. They follow one another a beat apart from beat 0,
    // so the sixth note falls on beat 5.
    EXPECT_EQ(song->tracks[0].notes.size(), 6u);
    EXPECT_FLOAT_EQ(song->tracks[0].notes[5].beat, 5.0f);
    // A track without a name takes that of its instrument.
    EXPECT_EQ(song->tracks[1].name, "bass");
    // The rest of 3 beats produces no event, so the chord is the first note and starts on beat 3.
    EXPECT_FLOAT_EQ(song->tracks[1].notes.at(0).beat, 3.0f);
}

} // namespace
} // namespace engine::synth
