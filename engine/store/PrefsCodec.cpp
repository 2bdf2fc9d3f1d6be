/*
 * Converts a preferences map to a checksummed byte string and back. Encode appends the header and
 * the entries, fills in the entries' size once it is known, and ends with the checksum. Decode
 * first has CheckFrame verify the header, total length and checksum, then lets an EntryReader walk
 * the entries, adding them to the map one by one. The first problem stops decoding, empties the
 * map and leaves a message saying what was wrong.
 */
#include "engine/store/PrefsCodec.h"

#include <array>
#include <cstring>

namespace engine {
namespace {

// Slot i holds the effect of shifting byte i through the CRC register, one bit at a time with the
// reflected polynomial. Checksum can then handle a whole byte with one lookup.
constexpr std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}
constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

void PutU32(std::string& out, uint32_t v) {
    // Shifting rather than copying memory fixes the byte order on any machine: 300 becomes 2C 01
    // 00 00.
    const char bytes[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
    out.append(bytes, 4);
}

void PutSized(std::string& out, const std::string& s) {
    PutU32(out, static_cast<uint32_t>(s.size()));
    out += s;
}

uint32_t GetU32(std::string_view bytes, std::size_t at) {
    uint32_t v = 0;
    // Starts at the highest byte, so 2C 01 00 00 gives 300 again. The cast stops a byte above 0x7F
    // from being sign-extended where char is signed. The caller must know that four bytes exist at
    // this offset.
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

uint32_t FloatBits(float f) {
    uint32_t bits;
    // Copies the bit pattern, so each float, including -0 and the infinities, is stored exactly
    // rather than rounded through text.
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

float BitsFloat(uint32_t bits) {
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

std::string Hex(uint32_t v) {
    static const char digits[] = "0123456789abcdef";
    std::string s = "0x";
    for (int shift = 28; shift >= 0; shift -= 4) s += digits[(v >> shift) & 0xF];
    return s;
}

// A key as it may appear in a log line: printable ASCII kept, the rest escaped, long keys cut.
std::string Printable(std::string_view key) {
    std::string s = "\"";
    for (std::size_t i = 0; i < key.size() && i < 40; ++i) {
        const auto c = static_cast<unsigned char>(key[i]);
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
            s += static_cast<char>(c);
        } else {
            // Hex returns "0x" and eight digits, so position 8 starts the last two: a newline
            // gives "0x0000000a" and is shown as \x0a.
            s += "\\x" + Hex(c).substr(8);
        }
    }
    if (key.size() > 40) s += "...";
    return s + "\"";
}

// Reads the entries; every read is bounds-checked against the entries' own span.
class EntryReader {
public:
    // Keeps views into the body, previousKey among them, so the bytes must outlive the reader.
    explicit EntryReader(std::string_view body) : body(body) {}

    bool ReadEntry(uint32_t index, PrefsMap& out, std::string& error);
    std::size_t Left() const { return body.size() - pos; }

private:
    bool Take(std::size_t n, std::string_view& got) {
        // Compares with what is left instead of adding n to pos, a sum that could wrap for a huge
        // announced size.
        if (Left() < n) return false;
        got = body.substr(pos, n);
        pos += n;
        return true;
    }
    bool TakeU32(uint32_t& v) {
        std::string_view got;
        if (!Take(4, got)) return false;
        v = GetU32(got, 0);
        return true;
    }
    bool TakeSized(std::string_view& got) {
        uint32_t size = 0;
        return TakeU32(size) && Take(size, got);
    }
    bool ReadValue(PrefsType type, std::string_view& str, uint32_t& number) {
        return type == PrefsType::String ? TakeSized(str) : TakeU32(number);
    }

    std::string_view body;
    std::size_t pos = 0;
    std::string_view previousKey;
};

bool EntryReader::ReadEntry(uint32_t index, PrefsMap& out, std::string& error) {
    // Built before anything is read, so the offset is where the entry starts. The first is at byte
    // 20; an Int under a two-byte key takes 1 + 4 + 2 + 4 = 11 bytes, which puts the next at 31.
    const std::string where = "entry " + std::to_string(index) + " at byte " +
                              std::to_string(PrefsCodec::kHeaderSize + pos) + ": ";
    std::string_view tagByte;
    if (!Take(1, tagByte)) {
        error = where + "entries end early (the entry count says more)";
        return false;
    }
    const auto tag = static_cast<uint8_t>(tagByte[0]);
    // Treats the tags as one unbroken run from Int to String. The final else below takes whatever
    // is neither Int nor Float as a string, so a new type needs changes in both places and in
    // ReadValue.
    if (tag < uint8_t(PrefsType::Int) || tag > uint8_t(PrefsType::String)) {
        error = where + "unknown type tag " + std::to_string(tag);
        return false;
    }
    std::string_view key;
    if (!TakeSized(key)) {
        error = where + "key runs past the end of the entries";
        return false;
    }
    // The first entry is exempt because previousKey is still empty then, and an empty first key
    // would look like a duplicate. Strict order gives each map exactly one accepted encoding.
    if (index > 0 && key <= previousKey) {
        error = where + (key == previousKey ? "duplicate key " : "key out of order ") + Printable(key);
        return false;
    }
    const auto type = static_cast<PrefsType>(tag);
    std::string_view str;
    uint32_t number = 0;
    if (!ReadValue(type, str, number)) {
        error = where + "value of key " + Printable(key) + " runs past the end of the entries";
        return false;
    }
    previousKey = key;
    if (type == PrefsType::Int) {
        // Keys arrive in ascending order, so the end is the right hint and insertion needs no
        // search. The key is copied because the view refers to the input bytes.
        out.emplace_hint(out.end(), std::string(key), PrefsValue(static_cast<int32_t>(number)));
    } else if (type == PrefsType::Float) {
        out.emplace_hint(out.end(), std::string(key), PrefsValue(BitsFloat(number)));
    } else {
        out.emplace_hint(out.end(), std::string(key), PrefsValue(std::string(str)));
    }
    return true;
}

bool CheckFrame(std::string_view bytes, std::string& error) {
    if (bytes.empty()) {
        error = "empty";
        return false;
    }
    // Must come before the reads below, which take fixed header offsets without checking bounds
    // themselves.
    if (bytes.size() < PrefsCodec::kMinimumSize) {
        error = "too short: " + std::to_string(bytes.size()) + " bytes, a store has at least " +
                std::to_string(PrefsCodec::kMinimumSize);
        return false;
    }
    if (bytes.substr(0, PrefsCodec::kMagic.size()) != PrefsCodec::kMagic) {
        error = "bad magic: not a Gribblet store";
        return false;
    }
    const uint32_t version = GetU32(bytes, 8);
    if (version != PrefsCodec::kVersion) {
        error = "unsupported format version " + std::to_string(version) + " (this build reads " +
                std::to_string(PrefsCodec::kVersion) + ")";
        return false;
    }
    // Summed in 64 bits, since an announced size near the 32-bit limit plus 24 would wrap to a
    // small number. An empty store expects 24 bytes, and one with 11 bytes of entries expects 35.
    const uint64_t expected = uint64_t(PrefsCodec::kMinimumSize) + GetU32(bytes, 16);
    if (bytes.size() < expected) {
        error = "truncated: " + std::to_string(bytes.size()) + " bytes where the header announces " +
                std::to_string(expected);
        return false;
    }
    if (bytes.size() > expected) {
        error = std::to_string(bytes.size() - expected) + " bytes of trailing junk after the checksum";
        return false;
    }
    const uint32_t stored = GetU32(bytes, bytes.size() - 4);
    // Leaves out the last four bytes, which hold the checksum itself. The length was matched
    // first, so a cut or extended file is reported as such and not as a mismatch.
    const uint32_t computed = PrefsCodec::Checksum(bytes.substr(0, bytes.size() - 4));
    if (stored != computed) {
        error = "checksum mismatch: stored " + Hex(stored) + ", content gives " + Hex(computed);
        return false;
    }
    return true;
}

} // namespace

uint32_t PrefsCodec::Checksum(std::string_view bytes) {
    // Starting from all ones makes leading zero bytes change the result. With the final inversion,
    // empty input gives 0.
    uint32_t c = 0xFFFFFFFFu;
    for (char ch : bytes) c = kCrcTable[(c ^ static_cast<unsigned char>(ch)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::string PrefsCodec::Encode(const PrefsMap& values) {
    std::string out(kMagic);
    PutU32(out, kVersion);
    PutU32(out, static_cast<uint32_t>(values.size()));
    PutU32(out, 0); // entries' size, patched below
    // The map iterates in key order, which is the ascending order that ReadEntry demands.
    for (const auto& [key, value] : values) {
        out += static_cast<char>(value.Type());
        PutSized(out, key);
        switch (value.Type()) {
        case PrefsType::Int: PutU32(out, static_cast<uint32_t>(value.AsInt())); break;
        case PrefsType::Float: PutU32(out, FloatBits(value.AsFloat())); break;
        case PrefsType::String: PutSized(out, value.AsString(std::string())); break;
        }
    }
    std::string size;
    // Taken before the checksum is appended, so the size covers the entries alone. Offset 16
    // follows the 8-byte magic, the version and the count.
    PutU32(size, static_cast<uint32_t>(out.size() - kHeaderSize));
    out.replace(16, 4, size);
    // The checksum is computed before PutU32 appends to the string, and after the size was
    // patched, so it covers the final header.
    PutU32(out, Checksum(out));
    return out;
}

bool PrefsCodec::Decode(std::string_view bytes, PrefsMap& out, std::string& error) {
    out.clear();
    if (!CheckFrame(bytes, error)) return false;
    const uint32_t count = GetU32(bytes, 12);
    // CheckFrame has proved that the total is 24 plus the entries' size, so this span is exactly
    // the entries, without header or checksum.
    EntryReader reader(bytes.substr(kHeaderSize, bytes.size() - kMinimumSize));
    // The count is not used to reserve memory. One that is too high fails in ReadEntry when the
    // bytes run out; one that is too low leaves bytes over for the check below.
    for (uint32_t i = 0; i < count; ++i) {
        if (!reader.ReadEntry(i, out, error)) {
            out.clear();
            return false;
        }
    }
    if (reader.Left() != 0) {
        error = std::to_string(reader.Left()) + " bytes left after the last of " + std::to_string(count) +
                " entries";
        out.clear();
        return false;
    }
    return true;
}

} // namespace engine
