// Writes a few valid store encodings as seeds: store_seeds OUTPUT_FOLDER
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "engine/store/PrefsCodec.h"

using engine::PrefsMap;
using engine::PrefsValue;
using namespace std::string_literals;

namespace {

// Builds a float from its exact bits, the sure way to get a NaN with a chosen payload; memcpy does
// it without the undefined behaviour of a pointer cast.
float FromBits(uint32_t bits) {
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// The folder must already exist: ofstream creates the file, not its directories. Binary mode keeps
// newline bytes inside a store unchanged on platforms that translate them.
void Write(const std::string& folder, const char* name, const PrefsMap& values) {
    const std::string bytes = engine::PrefsCodec::Encode(values);
    std::ofstream(folder + "/" + name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    Write(folder, "empty", {});
    Write(folder, "one-int", {{"coins", PrefsValue(int32_t(120))}});
    Write(folder, "settings", {{"music", PrefsValue(0.8f)}, {"name", PrefsValue("Pip"s)}, {"sound", PrefsValue(1.0f)},
                               {"tutorial", PrefsValue(int32_t(1))}});
    // Edge cases for the codec: an empty key, NUL bytes in a key and a value (the s suffix keeps
    // what follows them), a signalling NaN, negative zero, and a non-ASCII key with an empty
    // string.
    Write(folder, "nasty", {{"", PrefsValue(int32_t(-1))},
                            {"nul\0key"s, PrefsValue("a\0b\n\"c\"\xff"s)},
                            {"nan", PrefsValue(FromBits(0x7fa00001))},
                            {"neg zero", PrefsValue(-0.0f)},
                            {"\xc3\xa9", PrefsValue(std::string())}});
    PrefsMap progress;
    // Gives 24 entries; level 11, for example, has 3 stars and time 13.75.
    for (int level = 0; level < 12; ++level) {
        progress.emplace("level." + std::to_string(level) + ".stars", PrefsValue(int32_t(level % 4)));
        progress.emplace("level." + std::to_string(level) + ".time", PrefsValue(float(level) * 1.25f));
    }
    Write(folder, "progress", progress);
    return 0;
}
