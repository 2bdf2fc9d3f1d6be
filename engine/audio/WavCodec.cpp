/*
 * Converts between WAVE bytes in memory and 16-bit samples. Decoding walks the RIFF chunks in
 * order: a fmt chunk fills a Format that is checked before use, and the first data chunk after it
 * is converted and ends the walk. Failures come back as false with a message, and the output is
 * written only once both chunks have passed their checks. Encoding writes a fixed 44-byte header
 * and then the samples.
 */
#include "engine/audio/WavCodec.h"

#include <cstring>

namespace engine {
namespace {

constexpr uint16_t FormatPcm = 1;
constexpr uint16_t FormatExtensible = 0xFFFE;

// The top byte is made unsigned before its shift, because 128 or more shifted by 24 does not fit
// in a signed int.
uint32_t Read32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t Read16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Writes little-endian fields into a buffer sized in advance.
class Writer {
public:
    explicit Writer(uint8_t* at) : at(at) {}
    void Put32(uint32_t v) {
        for (int i = 0; i < 4; ++i) *at++ = static_cast<uint8_t>(v >> (8 * i));
    }
    void Put16(uint16_t v) {
        *at++ = static_cast<uint8_t>(v);
        *at++ = static_cast<uint8_t>(v >> 8);
    }
    void Tag(const char* tag) {
        std::memcpy(at, tag, 4);
        at += 4;
    }

private:
    uint8_t* at;
};

struct Format {
    uint16_t tag = 0;
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint16_t bits = 0;
};

bool ReadFormat(const uint8_t* chunk, uint32_t size, Format& format, std::string& error) {
    if (size < 16) {
        error = "fmt chunk is too short";
        return false;
    }
    format.tag = Read16(chunk);
    format.channels = Read16(chunk + 2);
    format.sampleRate = Read32(chunk + 4);
    // Bytes 8 to 13, the byte rate and block align, are skipped; Convert derives the frame size
    // from channels and bits.
    format.bits = Read16(chunk + 14);
    if (format.tag == FormatExtensible) {
        // The sub-format GUID starts with the plain format tag.
        if (size < 40) {
            error = "extensible fmt chunk is too short";
            return false;
        }
        format.tag = Read16(chunk + 24);
    }
    if (format.tag != FormatPcm) {
        error = "unsupported encoding " + std::to_string(format.tag) + " (only PCM)";
        return false;
    }
    if (format.bits != 8 && format.bits != 16) {
        error = "unsupported sample size " + std::to_string(format.bits) + " bits (only 8 or 16)";
        return false;
    }
    if (format.channels != 1 && format.channels != 2) {
        error = "unsupported channel count " + std::to_string(format.channels) + " (only mono or stereo)";
        return false;
    }
    if (format.sampleRate < 1000 || format.sampleRate > 192000) {
        error = "implausible sample rate " + std::to_string(format.sampleRate);
        return false;
    }
    return true;
}

void Convert(const uint8_t* data, uint32_t size, const Format& format, Pcm& out) {
    // ReadFormat has limited channels to 1 or 2 and bits to 8 or 16, so the divisor below cannot
    // be zero. The division drops an incomplete last frame: 10 bytes of 16-bit stereo give 2
    // frames, hence 4 samples.
    const size_t bytesPerFrame = static_cast<size_t>(format.channels) * (format.bits / 8);
    const size_t frames = size / bytesPerFrame;
    out.channels = format.channels;
    out.sampleRate = static_cast<int>(format.sampleRate);
    out.samples.resize(frames * format.channels);
    for (size_t i = 0; i < out.samples.size(); ++i) {
        // 8-bit WAVE samples are unsigned around 128, so 0 becomes -32768, 128 becomes 0 and 255
        // becomes 32512. 16-bit samples are already signed and only need their bits reinterpreted.
        out.samples[i] = format.bits == 8 ? static_cast<int16_t>((data[i] - 128) * 256)
                                          : static_cast<int16_t>(Read16(data + 2 * i));
    }
}

} // namespace

bool DecodeWav(std::span<const uint8_t> bytes, Pcm& out, std::string& error) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF WAVE file";
        return false;
    }
    Format format;
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const uint8_t* header = bytes.data() + at;
        const uint32_t size = Read32(header + 4);
        const size_t available = bytes.size() - at - 8;
        if (std::memcmp(header, "fmt ", 4) == 0) {
            if (size > available) break;
            if (!ReadFormat(header + 8, size, format, error)) return false;
            haveFormat = true;
        } else if (std::memcmp(header, "data", 4) == 0) {
            if (!haveFormat) {
                error = "data chunk before the fmt chunk";
                return false;
            }
            if (size > available) {
                error = "truncated: data chunk declares " + std::to_string(size) + " bytes, " + std::to_string(available) +
                        " present";
                return false;
            }
            Convert(header + 8, size, format, out);
            return true;
        }
        // Chunks are padded to an even length that the size field does not count: a size of 5
        // moves on by 8 + 5 + 1 = 14. Without the pad the next header would be read one byte
        // early.
        at += 8 + static_cast<size_t>(size) + (size & 1u);
    }
    error = haveFormat ? "truncated: no complete data chunk" : "truncated: no complete fmt chunk";
    return false;
}

std::vector<uint8_t> EncodeWav(const Pcm& pcm) {
    const uint32_t dataBytes = static_cast<uint32_t>(pcm.samples.size() * 2);
    std::vector<uint8_t> out(44 + static_cast<size_t>(dataBytes));
    Writer w(out.data());
    w.Tag("RIFF");
    // The RIFF size leaves out its own tag and size field, so the header counts as 44 - 8 = 36.
    // Samples take two bytes each, so the data needs no pad byte.
    w.Put32(36 + dataBytes);
    w.Tag("WAVE");
    w.Tag("fmt ");
    w.Put32(16);
    w.Put16(FormatPcm);
    w.Put16(static_cast<uint16_t>(pcm.channels));
    w.Put32(static_cast<uint32_t>(pcm.sampleRate));
    w.Put32(static_cast<uint32_t>(pcm.sampleRate * pcm.channels * 2));
    w.Put16(static_cast<uint16_t>(pcm.channels * 2));
    w.Put16(16);
    w.Tag("data");
    w.Put32(dataBytes);
    for (int16_t sample : pcm.samples) w.Put16(static_cast<uint16_t>(sample));
    return out;
}

} // namespace engine
