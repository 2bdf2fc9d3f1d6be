#include "engine/audio/OggDecoder.h"

#include <climits>
#include <cstdlib>

// The decoder is third-party C compiled as C++ here; its own warnings are not ours to fix.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Weverything"
#elif defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wunused-value"
#pragma GCC diagnostic ignored "-Wmisleading-indentation"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#define STB_VORBIS_NO_STDIO
#include <stb/stb_vorbis.h>
#if defined(__clang__)
#pragma clang diagnostic pop
#elif defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine {

bool DecodeOgg(std::span<const uint8_t> bytes, Pcm& out, std::string& error) {
    if (bytes.size() < 4 || bytes[0] != 'O' || bytes[1] != 'g' || bytes[2] != 'g' || bytes[3] != 'S') {
        error = "not an Ogg stream";
        return false;
    }
    if (bytes.size() > static_cast<size_t>(INT_MAX)) {
        error = "too large";
        return false;
    }
    int channels = 0;
    int sampleRate = 0;
    short* samples = nullptr;
    const int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &sampleRate, &samples);
    if (frames <= 0 || samples == nullptr) {
        std::free(samples);
        error = frames == 0 ? "Ogg Vorbis stream holds no audio" : "not a readable Ogg Vorbis stream";
        return false;
    }
    if (channels != 1 && channels != 2) {
        std::free(samples);
        error = "unsupported channel count " + std::to_string(channels) + " (only mono or stereo)";
        return false;
    }
    out.channels = channels;
    out.sampleRate = sampleRate;
    out.samples.assign(samples, samples + static_cast<size_t>(frames) * channels);
    std::free(samples);
    return true;
}

} // namespace engine
