// FileStore on a file holding any bytes: it loads exactly what Decode accepts, and anything else
// ends up untouched in a backup with the store empty.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/store/FileStore.h"
#include "engine/store/PrefsCodec.h"
#include "fuzz/store/FixUp.h"

namespace {

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "gribblet-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        // libFuzzer ends timed runs with _Exit, so scripts/fuzz.sh also points TMPDIR into build-fuzz.
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(Folder(), ec);
        });
        return std::filesystem::path(pattern);
    }();
    return folder;
}

void Check(const std::string& bytes) {
    const auto file = Folder() / "prefs.dat";
    const auto backup = Folder() / "prefs.dat.broken-1";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    engine::PrefsMap expected;
    std::string error;
    const bool valid = engine::PrefsCodec::Decode(bytes, expected, error);
    engine::FileStore store(file);
    if (valid) {
        if (!(store.Values() == expected) || !store.BackupPath().empty()) std::abort();
        std::filesystem::remove(file);
        return;
    }
    if (!store.Values().empty() || store.BackupPath() != backup || std::filesystem::exists(file)) std::abort();
    std::ifstream in(backup, std::ios::binary);
    if (std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()) != bytes) std::abort();
    std::filesystem::remove(backup);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Silence();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    Check(bytes);
    if (size >= engine::PrefsCodec::kMinimumSize) Check(fuzz::WithSizeAndChecksumFixed(bytes));
    return 0;
}
