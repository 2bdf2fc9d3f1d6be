// Device, source and pool behaviour that shows in OpenAL's own state (the wave driver supplies a device).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "WaveRecording.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// A square wave: 25 samples at -0.2, then 25 at 0.2, so one cycle takes 50 samples and sounds at
// 22050 / 50 = 441 Hz. These tests check state, not waveform, so only the length matters to them.
AudioClip Hum(float seconds) {
    std::vector<float> samples(static_cast<size_t>(seconds * 22050), 0.0f);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = (i / 25) % 2 ? 0.2f : -0.2f;
    return AudioClip::FromSamples("hum", samples, 1, 22050);
}

// Counts matching lines, not matches: a line that holds the fragment twice adds one. LogCapture's
// Contains could not tell one warning from a repeated one.
int CountLines(const LogCapture& log, std::string_view fragment) {
    int count = 0;
    for (const auto& line : log.Lines()) count += line.text.find(fragment) != std::string::npos;
    return count;
}

TEST(Device, WithoutAnOutputRunsSilentAndSaysSoOnce) {
    LogCapture log;
    // An output name that does not exist makes opening fail even where the machine has a working
    // device. The second option is the size of the source pool.
    AudioDevice device(AudioDeviceOptions{"No Such Output Device", 8});
    EXPECT_FALSE(device.IsOpen());
    AudioSource source(device, AudioGroup::Music);
    source.SetClip(Hum(0.5f));
    source.SetLoop(true);
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    // The calls from here to Update have nothing to act on. They must simply return, and must not
    // repeat the "running silent" line that is counted below.
    source.SetPitch(2.0f);
    source.SetVolume(0.5f);
    source.Pause();
    source.Resume();
    device.PlayOneShot(Hum(0.1f));
    device.SetGroupMuted(AudioGroup::Music, true);
    device.SetGlobalVolume(0.3f);
    device.PauseAll();
    device.ResumeAll();
    device.Update();
    EXPECT_EQ(device.PlayingCount(), 0);
    EXPECT_TRUE(device.IsGroupMuted(AudioGroup::Music)) << "settings are kept even when silent";
    EXPECT_FLOAT_EQ(device.GlobalVolume(), 0.3f);
    EXPECT_EQ(CountLines(log, "running silent"), 1);
    EXPECT_TRUE(log.Contains("Audio: no output device 'No Such Output Device', running silent"));
}

TEST(Device, SourcesOutlivingTheDeviceDoNothing) {
    // Held by pointer so that the device can be destroyed while `source` is still in scope. The
    // source's destructor then also runs without a device.
    auto device = std::make_unique<AudioDevice>();
    ASSERT_TRUE(device->IsOpen());
    AudioSource source(*device);
    source.SetClip(Hum(1.0f));
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    device.reset();
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    source.SetVolume(0.2f);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
}

TEST(Device, AFullPoolGivesTheOldestOneShotsSourceToTheNewSound) {
    AudioDevice device(AudioDeviceOptions{"", 3});
    ASSERT_TRUE(device.IsOpen());
    const AudioClip clip = Hum(2.0f);
    std::vector<AudioSource> sources;
    for (int i = 0; i < 5; ++i) {
        // The vector may move its elements as it grows, so all the sources are created before any
        // of them plays.
        sources.emplace_back(device);
        sources.back().SetClip(clip);
    }
    sources[0].SetLoop(true);
    // Sources 0, 1 and 2 fill the pool of three. The fourth Play must therefore take one: 0 is
    // passed over because it loops, which leaves 1 as the oldest.
    for (int i = 0; i < 4; ++i) sources[i].Play();
    // Three sources: the loop and the two newest one-shots hold them; the oldest one-shot (1) lost its.
    EXPECT_TRUE(sources[0].IsPlaying());
    EXPECT_FALSE(sources[1].IsPlaying());
    EXPECT_TRUE(sources[2].IsPlaying());
    EXPECT_TRUE(sources[3].IsPlaying());
    EXPECT_EQ(device.PlayingCount(), 3);
}

TEST(Device, LoopsAreNeverTakenAndAFullPoolOfLoopsRefusesQuietly) {
    LogCapture log;
    AudioDevice device(AudioDeviceOptions{"", 2});
    ASSERT_TRUE(device.IsOpen());
    const AudioClip clip = Hum(1.0f);
    AudioSource a(device), b(device), c(device);
    for (AudioSource* s : {&a, &b, &c}) {
        s->SetClip(clip);
        s->SetLoop(true);
        s->Play();
    }
    // `c` was already refused inside the loop, where `a` and `b` took both sources. This second
    // refusal is what shows that the warning does not come again.
    c.Play();
    EXPECT_TRUE(a.IsPlaying());
    EXPECT_TRUE(b.IsPlaying());
    EXPECT_FALSE(c.IsPlaying());
    EXPECT_EQ(CountLines(log, "every source is busy"), 1) << "warned once, not on every refused play";
}

TEST(Device, OwnPauseOutlastsTheApplicationPause) {
    AudioDevice device;
    ASSERT_TRUE(device.IsOpen());
    AudioSource paused(device), running(device);
    for (AudioSource* s : {&paused, &running}) {
        s->SetClip(Hum(2.0f));
        s->Play();
    }
    // This pause has to come before PauseAll, so that ResumeAll meets a source it must leave
    // alone.
    paused.Pause();
    EXPECT_TRUE(paused.IsPaused());
    EXPECT_FALSE(paused.IsPlaying());
    device.PauseAll();
    EXPECT_EQ(device.PlayingCount(), 0);
    device.ResumeAll();
    EXPECT_TRUE(running.IsPlaying());
    EXPECT_FALSE(paused.IsPlaying()) << "ResumeAll brings back only what PauseAll stopped";
    paused.Resume();
    EXPECT_TRUE(paused.IsPlaying());
}

TEST(Device, PlayDuringTheApplicationPauseStartsAtResume) {
    AudioDevice device;
    ASSERT_TRUE(device.IsOpen());
    AudioSource source(device);
    source.SetClip(Hum(1.0f));
    device.PauseAll();
    source.Play();
    // The two answers differ on purpose: PlayingCount tells what is sounding now, while IsPlaying
    // tells that the source was started and has no pause of its own.
    EXPECT_EQ(device.PlayingCount(), 0);
    EXPECT_TRUE(source.IsPlaying());
    device.ResumeAll();
    EXPECT_EQ(device.PlayingCount(), 1);
}

TEST(Device, MovedSourceKeepsItsSound) {
    AudioDevice device;
    ASSERT_TRUE(device.IsOpen());
    AudioSource first(device);
    first.SetClip(Hum(1.0f));
    first.Play();
    AudioSource second = std::move(first);
    EXPECT_TRUE(second.IsPlaying());
    second.Stop();
    // A count of zero shows that the move left no second holder: stopping `second` ended the only
    // sound, although `first` still exists.
    EXPECT_EQ(device.PlayingCount(), 0);
}

} // namespace
} // namespace engine
