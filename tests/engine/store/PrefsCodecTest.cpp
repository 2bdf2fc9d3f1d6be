/*
 * Checks the binary prefs format from both sides: Encode against literal bytes, and Decode against
 * encoded, damaged and hand-built input. The small builders assemble files without Encode, so an
 * error made alike in Encode and Decode cannot hide itself. A rejected input must leave the output
 * map empty, and where the message is checked it must name the first thing found wrong.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <limits>

#include "engine/store/PrefsCodec.h"

namespace engine {
namespace {

using namespace std::string_literals;

// Copies the bit pattern unchanged, which allows NaNs with a chosen payload that no float literal
// can express.
float FromBits(uint32_t bits) {
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// Little-endian whatever the host's byte order: 0x12345678 becomes 78 56 34 12.
std::string U32(uint32_t v) {
    return {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
}

// Hand-built bytes, independent of Encode: the size field and the checksum come out right
// so each case reaches the check it is about.
std::string Frame(uint32_t version, uint32_t count, const std::string& entries) {
    // The header is 20 bytes: 8 of magic, then version, entry count and the byte size of the
    // entries. The checksum covers everything before it, header included, so it can only be
    // computed once the rest is in place.
    std::string out = "GRIBPREF" + U32(version) + U32(count) + U32(uint32_t(entries.size())) + entries;
    return out + U32(PrefsCodec::Checksum(out));
}
// Tag, key length, key, value. The key "a" with value 1 takes 1 + 4 + 1 + 4 = 10 bytes.
std::string IntEntry(const std::string& key, int32_t v) { return "\x01"s + U32(uint32_t(key.size())) + key + U32(uint32_t(v)); }
// The value carries its own length, so key "b" with value "x" takes 1 + 4 + 1 + 4 + 1 = 11 bytes.
std::string StringEntry(const std::string& key, const std::string& v) {
    return "\x03"s + U32(uint32_t(key.size())) + key + U32(uint32_t(v.size())) + v;
}

// Gathers keys and values that a text format, a C string or a float comparison would spoil: NUL
// bytes, invalid UTF-8, an empty key, the int limits, negative zero and NaNs. The long value
// repeats all 256 byte values 40 times, 10240 bytes in total.
PrefsMap NastyMap() {
    std::string everyByte;
    for (int i = 0; i < 256 * 40; ++i) everyByte += static_cast<char>(i & 0xFF);
    PrefsMap m;
    m.emplace("", PrefsValue(int32_t(5)));
    m.emplace("quote\"d 'key'", PrefsValue(std::numeric_limits<int32_t>::min()));
    m.emplace("new\nline\r\n", PrefsValue(std::numeric_limits<int32_t>::max()));
    m.emplace("nul\0inside"s, PrefsValue("nul\0value\0"s));
    m.emplace("gr\xc3\xbcn \xe9\xb3\xa5", PrefsValue("\xff\xfe\x80 not utf-8"s));
    m.emplace(std::string(3000, 'k'), PrefsValue(everyByte));
    m.emplace("empty string", PrefsValue(std::string()));
    m.emplace("f:-0", PrefsValue(-0.0f));
    m.emplace("f:inf", PrefsValue(-std::numeric_limits<float>::infinity()));
    m.emplace("f:max", PrefsValue(FLT_MAX));
    m.emplace("f:subnormal", PrefsValue(FromBits(0x00000001)));
    m.emplace("f:signalling nan", PrefsValue(FromBits(0x7fa00001)));
    m.emplace("f:quiet nan", PrefsValue(FromBits(0xffc12345)));
    return m;
}

TEST(PrefsCodec, ChecksumIsTheStandardCrc32) {
    // This is the well-known check value of CRC-32 for these nine digits.
    EXPECT_EQ(PrefsCodec::Checksum("123456789"), 0xCBF43926u);
    EXPECT_EQ(PrefsCodec::Checksum(""), 0u);
}

TEST(PrefsCodec, WritesTheDocumentedBytes) {
    PrefsMap m;
    // "b" goes in first but "a" must be written first, as entries follow key order. The size field
    // 0x16 is 22: 10 bytes for the int entry and 12 for the string entry.
    m.emplace("b", PrefsValue("hi"s));
    m.emplace("a", PrefsValue(int32_t(1)));
    const std::string expected = "GRIBPREF\x01\0\0\0\x02\0\0\0\x16\0\0\0"
                                 "\x01\x01\0\0\0a\x01\0\0\0"
                                 "\x03\x01\0\0\0b\x02\0\0\0hi"
                                 "\xf3\x3f\x81\x4d"s;
    EXPECT_EQ(PrefsCodec::Encode(m), expected);
    EXPECT_EQ(PrefsCodec::Encode({}), "GRIBPREF\x01\0\0\0\0\0\0\0\0\0\0\0\x27\xd7\xf2\x97"s);
}

TEST(PrefsCodec, RoundTripKeepsEveryByteAndFloatBit) {
    const PrefsMap original = NastyMap();
    const std::string bytes = PrefsCodec::Encode(original);
    PrefsMap decoded;
    std::string error;
    ASSERT_TRUE(PrefsCodec::Decode(bytes, decoded, error)) << error;
    // A plain float comparison would not do here: a NaN never equals itself, and -0 equals 0.
    EXPECT_TRUE(decoded == original); // PrefsValue compares floats by bits
    EXPECT_EQ(PrefsCodec::Encode(decoded), bytes);
}

TEST(PrefsCodec, RejectsEveryTruncation) {
    const std::string bytes = PrefsCodec::Encode(NastyMap());
    // Tries each length from 0 to 200, which covers the header and the first entries, then strides
    // of 997 (1197, 2194 and so on) through the long strings. The full length is left out because
    // it is valid.
    for (std::size_t size = 0; size < bytes.size(); size += (size < 200 ? 1 : 997)) {
        PrefsMap out;
        std::string error;
        EXPECT_FALSE(PrefsCodec::Decode(std::string_view(bytes).substr(0, size), out, error)) << size;
        EXPECT_FALSE(error.empty()) << size;
        EXPECT_TRUE(out.empty()) << size;
    }
}

TEST(PrefsCodec, RejectsEverySingleBitFlip) {
    PrefsMap m;
    m.emplace("coins", PrefsValue(int32_t(120)));
    m.emplace("music", PrefsValue(0.8f));
    m.emplace("name", PrefsValue("Pip"s));
    const std::string bytes = PrefsCodec::Encode(m);
    // The file has 68 bytes, so this makes 544 variants. CRC-32 detects any single flipped bit, so
    // even a flip inside a value that would still parse has to be refused.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        for (int bit = 0; bit < 8; ++bit) {
            std::string broken = bytes;
            broken[i] = static_cast<char>(broken[i] ^ (1 << bit));
            PrefsMap out;
            std::string error;
            EXPECT_FALSE(PrefsCodec::Decode(broken, out, error)) << "byte " << i << " bit " << bit;
            EXPECT_TRUE(out.empty());
        }
    }
}

TEST(PrefsCodec, SaysWhatIsWrong) {
    const std::string good = Frame(1, 2, IntEntry("a", 1) + StringEntry("b", "x"));
    std::string badMagic = good;
    badMagic[0] = 'X';
    std::string badChecksum = good;
    // Changes only the stored checksum, so all earlier checks still pass.
    badChecksum.back() = static_cast<char>(badChecksum.back() ^ 0x40);
    struct Case {
        const char* name;
        std::string bytes;
        const char* error; // nullptr: must decode
    };
    // Each framed case has a correct size field and checksum, so only the named defect is left to
    // find. In good, the entries take 10 and 11 bytes after the 20-byte header. With the count
    // raised to 3, the reader therefore runs out at byte 41, in entry 2 counted from 0. With the
    // count lowered to 1, the second entry's 11 bytes are left over.
    const Case cases[] = {
        {"hand-built", good, nullptr},
        {"empty", "", "empty"},
        {"too short", "GRIBPREF", "too short"},
        {"bad magic", badMagic, "bad magic"},
        {"newer version", Frame(2, 2, IntEntry("a", 1) + StringEntry("b", "x")), "unsupported format version 2"},
        {"version 0", Frame(0, 0, ""), "unsupported format version 0"},
        {"truncated", good.substr(0, good.size() - 5), "truncated"},
        {"trailing junk", good + "junk", "4 bytes of trailing junk"},
        {"bad checksum", badChecksum, "checksum mismatch"},
        {"type tag 0", Frame(1, 1, "\x00"s + IntEntry("a", 1).substr(1)), "unknown type tag 0"},
        {"type tag 4", Frame(1, 1, "\x04"s + IntEntry("a", 1).substr(1)), "unknown type tag 4"},
        {"duplicate key", Frame(1, 2, IntEntry("a", 1) + StringEntry("a", "x")), "duplicate key \"a\""},
        {"keys out of order", Frame(1, 2, StringEntry("b", "x") + IntEntry("a", 1)), "key out of order"},
        {"count too high", Frame(1, 3, IntEntry("a", 1) + StringEntry("b", "x")), "entry 2 at byte 41: entries end early"},
        {"count too low", Frame(1, 1, IntEntry("a", 1) + StringEntry("b", "x")), "11 bytes left after the last of 1"},
        {"key too long", Frame(1, 1, "\x01"s + U32(50) + "a" + U32(1)), "key runs past the end"},
        {"string too long", Frame(1, 1, "\x03"s + U32(1) + "a" + U32(9) + "abc"), "value of key \"a\" runs past"},
        {"int cut short", Frame(1, 1, "\x01"s + U32(1) + "a" + "\x01\x02"), "value of key \"a\" runs past"},
    };
    for (const Case& c : cases) {
        PrefsMap out;
        std::string error;
        const bool ok = PrefsCodec::Decode(c.bytes, out, error);
        if (c.error == nullptr) {
            EXPECT_TRUE(ok) << c.name << ": " << error;
            EXPECT_EQ(out.size(), 2u) << c.name;
        } else {
            EXPECT_FALSE(ok) << c.name;
            // Looks for a part of the message, so the wording around it may change.
            EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": got \"" << error << "\"";
            EXPECT_TRUE(out.empty()) << c.name;
        }
    }
}

} // namespace
} // namespace engine
