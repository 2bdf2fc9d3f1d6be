/*
 * Checks Base64 encoding and decoding against known vectors, every byte value, and malformed text
 * that must decode to nullopt.
 */
#include <gtest/gtest.h>

#include "engine/platform/Base64.h"

using engine::Base64;

TEST(Base64, KnownVectors) {
    // RFC 4648, section 10.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},         {"f", "Zg=="},        {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(Base64::Encode(plain), encoded);
        EXPECT_EQ(Base64::Decode(encoded), std::optional<std::string>(plain)) << encoded;
    }
}

TEST(Base64, EveryByteValueRoundTrips) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes += char(i);
    // Dropping zero to three leading bytes gives lengths 256 to 253, so each padding form is met.
    for (size_t cut = 0; cut < 4; ++cut) {
        const std::string part = bytes.substr(cut);
        EXPECT_EQ(Base64::Decode(Base64::Encode(part)), std::optional<std::string>(part));
    }
}

TEST(Base64, RejectsWhatEncodeNeverWrites) {
    // "Zh==" fails because h is 33, binary 100001, and its low four bits, which no byte uses, must
    // be zero.
    for (const char* bad : {"Zg=", "Zg", "Z===", "Zm9v!A==", "Zg==Zg==", "=Zg=", "Zh==", "Zm9=", "Zm=v", "Zm 9v"}) {
        EXPECT_EQ(Base64::Decode(bad), std::nullopt) << bad;
    }
}
