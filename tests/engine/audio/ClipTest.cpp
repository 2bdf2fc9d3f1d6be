/*
 * Checks how clips are made from WAV and Ogg bytes, from float samples and from files. MakeWav
 * builds WAV bytes in memory from a shape and raw data, so a table row can bend one detail of the
 * format; Ogg input comes from fixtures on disk, some of them damaged after loading. Input that
 * can't be decoded must give a placeholder clip and an error in the log, so those tests start
 * capturing the log before they make the clip.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavCodec.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using Bytes = std::vector<uint8_t>;

// Writes the lowest byte first, as RIFF wants: 0x1234 in 2 bytes becomes 34 12.
void Put(Bytes& out, uint32_t value, int size) {
    for (int i = 0; i < size; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}
// Copies exactly four characters, so the tag "fmt " needs its trailing space.
void Tag(Bytes& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

// The tables below fill this by position, as in {1, 2, 44100}, so a field moved or inserted here
// can change their meaning silently.
struct WavShape {
    uint16_t format = 1;
    uint16_t channels = 1;
    uint32_t rate = 22050;
    uint16_t bits = 16;
    bool extensible = false;
    bool oddChunkFirst = false; // a LIST chunk of odd size, padded, before fmt
    int cutData = 0;            // bytes missing from the end of the data chunk
};

Bytes MakeWav(const WavShape& shape, const Bytes& data) {
    Bytes body;
    Tag(body, "WAVE");
    if (shape.oddChunkFirst) {
        Tag(body, "LIST");
        // The size says 3 although four bytes follow: the padding to an even length isn't counted,
        // and a reader must step over it.
        Put(body, 3, 4);
        body.insert(body.end(), {'a', 'b', 'c', 0});
    }
    Tag(body, "fmt ");
    // 40 is the basic 16, a 2-byte length and the 22 bytes it announces.
    Put(body, shape.extensible ? 40 : 16, 4);
    Put(body, shape.extensible ? 0xFFFE : shape.format, 2);
    Put(body, shape.channels, 2);
    Put(body, shape.rate, 4);
    // Bytes per second, then bytes per frame: 16-bit stereo at 44100 gives 176400 and 4.
    Put(body, shape.rate * shape.channels * shape.bits / 8, 4);
    Put(body, shape.channels * shape.bits / 8, 2);
    Put(body, shape.bits, 2);
    if (shape.extensible) {
        Put(body, 22, 2);
        Put(body, shape.bits, 2);
        // The speaker mask: 3 is front left and right, 4 is front centre.
        Put(body, shape.channels == 2 ? 3 : 4, 4);
        Put(body, shape.format, 2); // the sub-format GUID begins with the format tag
        const uint8_t rest[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        body.insert(body.end(), rest, rest + 14);
    }
    Tag(body, "data");
    // The size states the whole data even when cutData drops bytes from the end, which makes the
    // truncated case.
    Put(body, static_cast<uint32_t>(data.size()), 4);
    body.insert(body.end(), data.begin(), data.end() - shape.cutData);
    Bytes file;
    Tag(file, "RIFF");
    // Counts what follows this field. With Mono16's 6 data bytes the body is 42 (4 + 24 + 14) and
    // the file 50.
    Put(file, static_cast<uint32_t>(body.size()), 4);
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

struct GoodWav {
    const char* name;
    WavShape shape;
    Bytes data;
    int channels;
    std::vector<int16_t> samples;
};

class WavReads : public testing::TestWithParam<GoodWav> {};

TEST_P(WavReads, ToTheExpectedSamples) {
    const GoodWav& c = GetParam();
    LogCapture log;
    const AudioClip clip = AudioClip::FromWav(c.name, MakeWav(c.shape, c.data));
    EXPECT_FALSE(clip.IsPlaceholder());
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(clip.Channels(), c.channels);
    EXPECT_EQ(clip.SampleRate(), static_cast<int>(c.shape.rate));
    EXPECT_EQ(std::vector<int16_t>(clip.Samples().begin(), clip.Samples().end()), c.samples);
}

// Eight-bit samples are unsigned around 128 and scaled by 256: 255 becomes 127 * 256 = 32512 and
// 64 becomes -16384. Sixteen-bit ones pass through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, WavReads,
    testing::Values(GoodWav{"Mono16", {}, {0x00, 0x80, 0xFF, 0x7F, 0x01, 0x00}, 1, {-32768, 32767, 1}},
                    GoodWav{"Stereo16", {1, 2, 44100}, {0x10, 0x00, 0xF0, 0xFF, 0x20, 0x00, 0xE0, 0xFF}, 2, {16, -16, 32, -32}},
                    GoodWav{"Mono8", {1, 1, 11025, 8}, {0, 128, 255}, 1, {-32768, 0, 32512}},
                    GoodWav{"Stereo8", {1, 2, 8000, 8}, {0, 255, 128, 64}, 2, {-32768, 32512, 0, -16384}},
                    GoodWav{"Extensible16", {1, 1, 48000, 16, true}, {0x34, 0x12}, 1, {0x1234}},
                    GoodWav{"OddChunkBeforeFormat", {1, 1, 22050, 16, false, true}, {0x02, 0x00}, 1, {2}}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadWav {
    const char* name;
    Bytes bytes;
    const char* error;
};

class WavRejects : public testing::TestWithParam<BadWav> {};

// Broken input still gives a clip with frames, all of them zero. Exactly one error must name both
// the clip and the cause.
TEST_P(WavRejects, WithTheClipNamedAndSilenceInstead) {
    const BadWav& c = GetParam();
    LogCapture log;
    const AudioClip clip = AudioClip::FromWav("sounds/broken.wav", c.bytes);
    EXPECT_TRUE(clip.IsPlaceholder());
    EXPECT_GT(clip.Frames(), 0u);
    EXPECT_TRUE(std::all_of(clip.Samples().begin(), clip.Samples().end(), [](int16_t s) { return s == 0; }));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find("'sounds/broken.wav'"), std::string::npos) << log.Lines()[0].text;
    EXPECT_NE(log.Lines()[0].text.find(c.error), std::string::npos) << log.Lines()[0].text;
}

const Bytes someData(64, 0x10);

Bytes Prefix(const Bytes& bytes, size_t size) { return Bytes(bytes.begin(), bytes.begin() + std::min(size, bytes.size())); }

// TruncatedData promises 64 bytes and holds 54. TruncatedHeader stops 10 bytes into the 16 of the
// format chunk. ExtensibleFloat must be reported as 3, the format inside, and not as 0xFFFE.
INSTANTIATE_TEST_SUITE_P(
    Cases, WavRejects,
    testing::Values(BadWav{"Empty", {}, "not a RIFF WAVE file"},
                    BadWav{"NotRiff", Bytes{'O', 'g', 'g', 'S', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, "not a RIFF WAVE file"},
                    BadWav{"TruncatedData", MakeWav({1, 1, 22050, 16, false, false, 10}, someData), "truncated"},
                    BadWav{"TruncatedHeader", Prefix(MakeWav({}, someData), 30), "truncated"},
                    BadWav{"FloatSamples", MakeWav({3, 1, 22050, 32}, someData), "unsupported encoding 3"},
                    BadWav{"AdpcmSamples", MakeWav({2, 1, 22050, 4}, someData), "unsupported encoding 2"},
                    BadWav{"ExtensibleFloat", MakeWav({3, 2, 44100, 32, true}, someData), "unsupported encoding 3"},
                    BadWav{"TwentyFourBit", MakeWav({1, 1, 22050, 24}, someData), "unsupported sample size 24"},
                    BadWav{"SixChannels", MakeWav({1, 6, 22050, 16}, someData), "unsupported channel count 6"},
                    BadWav{"NoSamples", MakeWav({}, {}), "no samples"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Wav, EncodedClipReadsBackUnchanged) {
    Pcm pcm;
    pcm.channels = 2;
    pcm.sampleRate = 32000;
    // Both ends of the 16-bit range are here, and the two channels differ in every frame, so
    // clipping or swapped channels would show.
    pcm.samples = {0, -1, 32767, -32768, 1234, -4321};
    Pcm back;
    std::string error;
    ASSERT_TRUE(DecodeWav(EncodeWav(pcm), back, error)) << error;
    EXPECT_EQ(back.channels, 2);
    EXPECT_EQ(back.sampleRate, 32000);
    EXPECT_EQ(back.samples, pcm.samples);
}

TEST(Clip, FromSamplesClampsAndRounds) {
    const float samples[] = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 3.0f, -7.0f, NAN};
    const AudioClip clip = AudioClip::FromSamples("synth", samples, 1, 44100);
    // Full scale is 32767 on both sides: 0.5 gives 16383.5, rounded away from zero to 16384, and
    // -1 gives -32767. Values beyond 1 are clamped and NaN becomes silence.
    const std::vector<int16_t> expected = {0, 16384, -16384, 32767, -32767, 32767, -32767, 0};
    EXPECT_EQ(std::vector<int16_t>(clip.Samples().begin(), clip.Samples().end()), expected);
    EXPECT_NEAR(clip.Seconds(), 8.0f / 44100.0f, 1e-7f);
}

// Fixtures made with oggenc (vorbis-tools) from generated sines: 0.5 s mono 440 Hz at 22050 Hz,
// and 0.25 s stereo (440 Hz left, 880 Hz right) at 44100 Hz, both at amplitude 0.5.
Bytes ReadFixture(const char* name) {
    std::ifstream file(std::string(GRIBBLET_SOURCE_DIR) + "/tests/engine/audio/data/" + name, std::ios::binary);
    return Bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Counts sign changes in one channel of the interleaved samples. A sine changes sign twice a
// cycle, so 440 Hz gives about 880.
float CrossingsPerSecond(const AudioClip& clip, int channel) {
    const auto samples = clip.Samples();
    const int channels = clip.Channels();
    int crossings = 0;
    // Starts at the channel's second sample, as each is compared with the one a frame earlier:
    // index 3 against 1 for the right channel of a stereo clip.
    for (size_t i = channels + channel; i < samples.size(); i += channels) {
        crossings += (samples[i - channels] < 0) != (samples[i] < 0);
    }
    return static_cast<float>(crossings) / clip.Seconds();
}

TEST(Ogg, MonoFixtureDecodesToItsTone) {
    const Bytes bytes = ReadFixture("tone_mono_440.ogg");
    ASSERT_FALSE(bytes.empty());
    const AudioClip clip = AudioClip::FromBytes("tone", bytes);
    ASSERT_FALSE(clip.IsPlaceholder());
    EXPECT_EQ(clip.Channels(), 1);
    EXPECT_EQ(clip.SampleRate(), 22050);
    EXPECT_NEAR(static_cast<double>(clip.Frames()), 11025.0, 2.0);
    EXPECT_NEAR(CrossingsPerSecond(clip, 0), 880.0f, 10.0f);
    double sum = 0.0;
    for (int16_t s : clip.Samples()) sum += (s / 32768.0) * (s / 32768.0);
    // The root mean square of a sine is its amplitude over the square root of 2: 0.5 gives about
    // 0.354.
    EXPECT_NEAR(std::sqrt(sum / static_cast<double>(clip.Frames())), 0.5 / std::sqrt(2.0), 0.02);
}

TEST(Ogg, StereoFixtureKeepsItsChannelsApart) {
    const AudioClip clip = AudioClip::FromOgg("tone", ReadFixture("tone_stereo_440_880.ogg"));
    ASSERT_FALSE(clip.IsPlaceholder());
    EXPECT_EQ(clip.Channels(), 2);
    EXPECT_EQ(clip.SampleRate(), 44100);
    EXPECT_NEAR(CrossingsPerSecond(clip, 0), 880.0f, 15.0f);
    EXPECT_NEAR(CrossingsPerSecond(clip, 1), 1760.0f, 15.0f);
}

TEST(Ogg, BrokenStreamsGiveSilenceAndAnError) {
    Bytes garbage = {'O', 'g', 'g', 'S'};
    garbage.resize(200, 0x5A);
    Bytes headless = ReadFixture("tone_mono_440.ogg");
    headless.resize(60); // the identification header alone, no setup
    for (const Bytes& bytes : {garbage, headless}) {
        LogCapture log;
        const AudioClip clip = AudioClip::FromOgg("music/broken.ogg", bytes);
        EXPECT_TRUE(clip.IsPlaceholder());
        EXPECT_TRUE(log.Contains("clip 'music/broken.ogg': Ogg:"));
    }
}

// The comment header's vendor length set to -1: the decoder would write before its buffer.
TEST(Ogg, LyingCommentLengthIsRefused) {
    Bytes bytes = ReadFixture("tone_mono_440.ogg");
    const auto second = std::search(bytes.begin() + 4, bytes.end(), std::begin("OggS"), std::end("OggS") - 1);
    ASSERT_NE(second, bytes.end());
    // An Ogg page header is 27 bytes, the last of them the number of length bytes that follow, so
    // 12 of those would put the packet at offset 39.
    const auto packet = second + 27 + *(second + 26);
    ASSERT_EQ(*packet, 3); // the comment packet: 3, "vorbis", vendor length
    // The vendor length comes after the type byte and the six letters, in bytes 7 to 10 of the
    // packet.
    std::fill(packet + 7, packet + 11, 0xFF);
    LogCapture log;
    EXPECT_TRUE(AudioClip::FromOgg("music/lying.ogg", bytes).IsPlaceholder());
    EXPECT_TRUE(log.Contains("clip 'music/lying.ogg': Ogg: damaged or missing comment header"));
}

TEST(Clip, MissingFileIsNamed) {
    LogCapture log;
    const AudioClip clip = AudioClip::FromFile("/nonexistent/boom.wav");
    EXPECT_TRUE(clip.IsPlaceholder());
    EXPECT_TRUE(log.Contains("clip '/nonexistent/boom.wav': cannot open the file"));
}

} // namespace
} // namespace engine
