/*
 * Turns WAV or Ogg bytes, files, float samples or raw PCM into clips that share one immutable
 * block of samples. The loading routes end in FromPcm, which checks channel count, rate and
 * length. On failure they go through Failed, which logs and returns a placeholder from Silent, so
 * callers get a usable clip without testing for errors. A default-made clip holds no data, and the
 * readers answer it with zero or something empty.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/audio/OggDecoder.h"
#include "engine/audio/WavCodec.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr int PlaceholderRate = 22050;
// Integer division gives 1102 frames, about a twentieth of a second.
constexpr int PlaceholderFrames = PlaceholderRate / 20;
} // namespace

AudioClip AudioClip::FromPcm(std::string name, Pcm pcm) {
    if (pcm.Frames() == 0 || (pcm.channels != 1 && pcm.channels != 2) || pcm.sampleRate <= 0) {
        return Failed(std::move(name), "no samples, or an unsupported channel count or rate");
    }
    AudioClip clip;
    clip.data = std::make_shared<const ClipData>(ClipData{std::move(name), std::move(pcm), false});
    return clip;
}

AudioClip AudioClip::Silent(std::string name) {
    Pcm pcm;
    pcm.sampleRate = PlaceholderRate;
    pcm.samples.assign(PlaceholderFrames, 0);
    AudioClip clip;
    clip.data = std::make_shared<const ClipData>(ClipData{std::move(name), std::move(pcm), true});
    return clip;
}

AudioClip AudioClip::Failed(std::string name, const std::string& why) {
    Log::Error("Audio: clip '" + name + "': " + why + "; using silence");
    // Silent builds its clip directly, not through FromPcm, so a failure cannot loop back here.
    return Silent(std::move(name));
}

AudioClip AudioClip::FromWav(std::string name, std::span<const uint8_t> bytes) {
    Pcm pcm;
    std::string error;
    if (!DecodeWav(bytes, pcm, error)) return Failed(std::move(name), "WAV: " + error);
    return FromPcm(std::move(name), std::move(pcm));
}

AudioClip AudioClip::FromOgg(std::string name, std::span<const uint8_t> bytes) {
    Pcm pcm;
    std::string error;
    if (!DecodeOgg(bytes, pcm, error)) return Failed(std::move(name), "Ogg: " + error);
    return FromPcm(std::move(name), std::move(pcm));
}

AudioClip AudioClip::FromBytes(std::string name, std::span<const uint8_t> bytes) {
    if (bytes.size() >= 4 && bytes[0] == 'O' && bytes[1] == 'g' && bytes[2] == 'g' && bytes[3] == 'S') {
        return FromOgg(std::move(name), bytes);
    }
    // Whatever lacks the OggS mark, input shorter than four bytes included, is left for the WAV
    // decoder to accept or refuse.
    return FromWav(std::move(name), bytes);
}

AudioClip AudioClip::FromFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return Failed(path, "cannot open the file");
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return FromBytes(path, bytes);
}

AudioClip AudioClip::FromSamples(std::string name, std::span<const float> samples, int channels, int sampleRate) {
    Pcm pcm;
    pcm.channels = channels;
    pcm.sampleRate = sampleRate;
    pcm.samples.resize(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        // NaN and infinities become silence; clamp alone would let NaN through to lrint. With the
        // scale of 32767, 0.5 gives 16384 under the default rounding and -1 gives -32767.
        const float x = std::isfinite(samples[i]) ? std::clamp(samples[i], -1.0f, 1.0f) : 0.0f;
        pcm.samples[i] = static_cast<int16_t>(std::lrint(x * 32767.0f));
    }
    return FromPcm(std::move(name), std::move(pcm));
}

const std::string& AudioClip::Name() const {
    // Static, so the returned reference stays valid for an empty clip.
    static const std::string none;
    return data ? data->name : none;
}

float AudioClip::Seconds() const {
    return data && data->pcm.sampleRate > 0 ? static_cast<float>(Frames()) / static_cast<float>(data->pcm.sampleRate) : 0.0f;
}

std::span<const int16_t> AudioClip::Samples() const {
    // The span points into the shared data, so it must not outlive the last holder of that data.
    if (!data) return {};
    return data->pcm.samples;
}

} // namespace engine
