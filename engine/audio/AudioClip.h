#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/audio/Pcm.h"

namespace engine {

struct ClipData {
    std::string name;
    Pcm pcm;
    bool placeholder = false; // stands in for a clip that failed to load
};

// Immutable PCM sound, cheap to copy (the samples are shared).
// A clip that cannot be read logs an error naming it and becomes a short silent placeholder.
class AudioClip {
public:
    AudioClip() = default; // empty: plays nothing

    static AudioClip FromWav(std::string name, std::span<const uint8_t> bytes);
    static AudioClip FromOgg(std::string name, std::span<const uint8_t> bytes);
    // WAV or Ogg, told apart by the first bytes.
    static AudioClip FromBytes(std::string name, std::span<const uint8_t> bytes);
    static AudioClip FromFile(const std::string& path);
    // Interleaved samples in [-1, 1]; values beyond are clamped.
    static AudioClip FromSamples(std::string name, std::span<const float> samples, int channels, int sampleRate);
    static AudioClip FromPcm(std::string name, Pcm pcm);
    static AudioClip Silent(std::string name);

    bool Empty() const { return data == nullptr; }
    bool IsPlaceholder() const { return data != nullptr && data->placeholder; }
    const std::string& Name() const;
    int Channels() const { return data ? data->pcm.channels : 0; }
    int SampleRate() const { return data ? data->pcm.sampleRate : 0; }
    size_t Frames() const { return data ? data->pcm.Frames() : 0; }
    float Seconds() const;
    std::span<const int16_t> Samples() const;
    const std::shared_ptr<const ClipData>& Data() const { return data; }

private:
    static AudioClip Failed(std::string name, const std::string& why);
    std::shared_ptr<const ClipData> data;
};

} // namespace engine
