/*
 * Decodes a whole Ogg Vorbis stream from memory into 16-bit PCM with stb_vorbis. DecodeOgg checks
 * the signature and size, then has CommentsFit walk the comment header before the decoder sees the
 * bytes. Open then creates the decoder inside a memory arena, retrying with a larger one when it
 * runs out. Samples are gathered block by block, and the output is written once every check has
 * passed.
 */
#include "engine/audio/OggDecoder.h"

#include <climits>
#include <cstring>
#include <vector>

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
namespace {

// The arena doubles from 256 KiB to 16 MiB, which allows at most seven attempts.
constexpr size_t FirstArena = 256 * 1024;
constexpr size_t LargestArena = 16 * 1024 * 1024;
// Counted in frames, not seconds: 28,800,000 frames last ten minutes at 48 kHz and nearly eleven
// at 44.1 kHz.
constexpr size_t LongestFrames = 48000 * 60 * 10;

// Little-endian, so the bytes 1, 2, 0, 0 give 513. The top byte is widened to unsigned first,
// because shifting a value of 128 or more by 24 would overflow a signed int.
uint32_t Read32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }

// The first `wanted` packets of an Ogg stream, joined from their page segments.
bool FirstPackets(std::span<const uint8_t> bytes, size_t wanted, std::vector<std::vector<uint8_t>>& packets) {
    // Kept outside the page loop, because a packet may continue on the next page.
    std::vector<uint8_t> current;
    size_t at = 0;
    // A page has a 27-byte fixed header whose last byte counts the segments, then one length byte
    // per segment, then the data.
    while (at + 27 <= bytes.size()) {
        // Each page must begin exactly where the previous one ended; there is no search for the
        // next mark.
        if (std::memcmp(bytes.data() + at, "OggS", 4) != 0) return false;
        const size_t segments = bytes[at + 26];
        size_t data = at + 27 + segments;
        if (data > bytes.size()) return false;
        for (size_t i = 0; i < segments; ++i) {
            const size_t length = bytes[at + 27 + i];
            if (data + length > bytes.size()) return false;
            current.insert(current.end(), bytes.begin() + static_cast<long>(data), bytes.begin() + static_cast<long>(data + length));
            data += length;
            // A length of 255 means the packet goes on. Lengths 255, 255, 40 make one packet of
            // 550 bytes, and a packet of exactly 255 bytes ends with a segment of 0.
            if (length < 255) {
                packets.push_back(std::move(current));
                // A moved-from vector has no guaranteed contents, so it is emptied before the next
                // packet.
                current.clear();
                if (packets.size() == wanted) return true;
            }
        }
        at = data;
    }
    return false;
}

// The decoder trusts the lengths in the comment header and writes past its buffers when they
// lie, so they are checked against the packet first.
bool CommentsFit(std::span<const uint8_t> bytes) {
    std::vector<std::vector<uint8_t>> packets;
    if (!FirstPackets(bytes, 2, packets)) return false;
    const std::vector<uint8_t>& p = packets[1];
    // Eleven bytes cover the packet type, the word "vorbis" and the first length field, so reading
    // can start at offset 7.
    if (p.size() < 11 || p[0] != 3 || std::memcmp(p.data() + 1, "vorbis", 6) != 0) return false;
    size_t at = 7;
    const auto take = [&](size_t& value) {
        // The offset never passes the end of the packet, so this subtraction cannot wrap. Lengths
        // are compared with what is left for the same reason, rather than added to the offset
        // first.
        if (p.size() - at < 4) return false;
        value = Read32(p.data() + at);
        at += 4;
        return true;
    };
    size_t length = 0, count = 0;
    if (!take(length) || length > p.size() - at) return false;
    at += length;
    // Every comment needs at least its own four-byte length, so 20 remaining bytes allow no more
    // than 5 comments. This bounds the loop below.
    if (!take(count) || count > (p.size() - at) / 4) return false;
    for (size_t i = 0; i < count; ++i) {
        if (!take(length) || length > p.size() - at) return false;
        at += length;
    }
    return true;
}

// The decoder works inside an arena we own: some of its error paths forget their own
// allocations, which an arena makes harmless.
stb_vorbis* Open(std::span<const uint8_t> bytes, std::vector<char>& arena, std::string& error) {
    // The decoder lives inside the arena, so the arena is resized only after a failed open, when
    // no decoder points into it. The caller must keep it alive and unresized until the decoder is
    // closed.
    for (arena.resize(FirstArena);; arena.resize(arena.size() * 2)) {
        stb_vorbis_alloc alloc{arena.data(), static_cast<int>(arena.size())};
        int code = 0;
        stb_vorbis* decoder = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &code, &alloc);
        if (decoder != nullptr) return decoder;
        // Only a lack of memory is worth another try; any other code would come back the same with
        // a larger arena.
        if (code != VORBIS_outofmem || arena.size() >= LargestArena) {
            error = code == VORBIS_outofmem ? "needs too much memory to decode" : "not a readable Ogg Vorbis stream (code " + std::to_string(code) + ")";
            return nullptr;
        }
    }
}

} // namespace

bool DecodeOgg(std::span<const uint8_t> bytes, Pcm& out, std::string& error) {
    if (bytes.size() < 4 || bytes[0] != 'O' || bytes[1] != 'g' || bytes[2] != 'g' || bytes[3] != 'S') {
        error = "not an Ogg stream";
        return false;
    }
    // The decoder takes its length as an int, so the size is checked before the cast in Open.
    if (bytes.size() > static_cast<size_t>(INT_MAX)) {
        error = "too large";
        return false;
    }
    if (!CommentsFit(bytes)) {
        error = "damaged or missing comment header";
        return false;
    }
    std::vector<char> arena;
    stb_vorbis* decoder = Open(bytes, arena, error);
    if (decoder == nullptr) return false;
    // Info is a copy, so it can still be read after the decoder is closed.
    const stb_vorbis_info info = stb_vorbis_get_info(decoder);
    if (info.channels != 1 && info.channels != 2) {
        stb_vorbis_close(decoder);
        error = "unsupported channel count " + std::to_string(info.channels) + " (only mono or stereo)";
        return false;
    }
    std::vector<int16_t> samples;
    short block[4096];
    int frames = 0;
    // The 4096 counts shorts, not frames, so a stereo block holds at most 2048 frames. The return
    // value is in frames per channel, hence the multiplication below.
    while ((frames = stb_vorbis_get_samples_short_interleaved(decoder, info.channels, block, 4096)) > 0) {
        samples.insert(samples.end(), block, block + frames * info.channels);
        // Stop as soon as the limit is passed, so an overlong stream is not decoded to its end.
        // The same test after closing turns this into an error.
        if (samples.size() > LongestFrames * static_cast<size_t>(info.channels)) break;
    }
    stb_vorbis_close(decoder);
    if (samples.size() > LongestFrames * static_cast<size_t>(info.channels)) {
        error = "longer than ten minutes";
        return false;
    }
    if (samples.empty() || info.sample_rate == 0) {
        error = "Ogg Vorbis stream holds no audio";
        return false;
    }
    out.channels = info.channels;
    out.sampleRate = static_cast<int>(info.sample_rate);
    out.samples = std::move(samples);
    return true;
}

} // namespace engine
