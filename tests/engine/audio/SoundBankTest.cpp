/*
 * Fills a fresh temporary folder with JSON files, loads it into a sound bank and checks the clips,
 * the error list and the log. A bad file or an unknown name must cost only a logged message and a
 * placeholder clip, never the rest of the bank.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/audio/SoundBank.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

class SoundBankFolder : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the X's in place, so this must be a writable array. If it fails, the
        // fatal assertion in SetUp keeps the test body from running.
        char name[] = "/tmp/gribblet-bank-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        folder = name;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // bank reads it.
    void Write(const std::string& name, const std::string& text) { std::ofstream(folder + "/" + name) << text; }

    std::string folder;
};

TEST_F(SoundBankFolder, LoadsGoodFilesAndNamesTheBadOnes) {
    Write("beep.json", R"({ "duration": 0.1, "voices": [{ "wave": "sine", "freq": 880 }] })");
    Write("broken.json", R"({ "duration": 0.1, "voices": [{ "wave": "sine", "env": { "decay": "slow" } }] })");
    Write("notes.txt", "not a sound");
    LogCapture log;
    SoundBank bank;
    EXPECT_EQ(bank.LoadSounds(folder), 1);
    EXPECT_EQ(bank.SoundNames(), std::vector<std::string>{"beep"});
    // One error for three files: notes.txt is passed over without counting as a failure.
    ASSERT_EQ(bank.Errors().size(), 1u);
    // The message leads from the file to the field, with voices counted from one.
    EXPECT_EQ(bank.Errors()[0], folder + "/broken.json: voice 1: env: field 'decay': expected a number, got \"slow\"");
    EXPECT_TRUE(log.Contains("Audio: " + bank.Errors()[0]));

    const AudioClip beep = bank.Sound("beep");
    EXPECT_FALSE(beep.IsPlaceholder());
    // 0.1 s at 44100 frames a second.
    EXPECT_EQ(beep.Frames(), 4410u);
    EXPECT_EQ(bank.Sound("beep").Data(), beep.Data()) << "rendered once, then shared";
}

TEST_F(SoundBankFolder, UnknownNamesAndMissingFoldersAreLoggedAndSilent) {
    LogCapture log;
    SoundBank bank;
    EXPECT_EQ(bank.LoadMusic(folder + "/nowhere"), 0);
    EXPECT_TRUE(log.Contains(folder + "/nowhere: cannot read the folder"));
    const AudioClip clip = bank.Sound("broken");
    EXPECT_TRUE(clip.IsPlaceholder());
    EXPECT_TRUE(log.Contains("no sound named 'broken'"));
    EXPECT_TRUE(bank.Music("theme").IsPlaceholder());
    EXPECT_TRUE(log.Contains("no song named 'theme'"));
}

TEST_F(SoundBankFolder, SongsRenderFromTheirFiles) {
    Write("tune.json", R"({ "tempo": 120, "bars": 1, "instruments": { "i": { "voices": [{ "wave": "square" }] } },
                           "tracks": [{ "instrument": "i", "notes": "C5:1 E5:1 G5:2" }] })");
    SoundBank bank;
    EXPECT_EQ(bank.LoadMusic(folder), 1);
    const AudioClip tune = bank.Music("tune");
    EXPECT_FALSE(tune.IsPlaceholder());
    EXPECT_EQ(tune.SampleRate(), 22050);
    // Four beats at 120 bpm last 2 s.
    EXPECT_FLOAT_EQ(tune.Seconds(), 2.0f);
}

} // namespace
} // namespace engine
