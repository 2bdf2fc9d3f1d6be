#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/store/PrefsCodec.h"

namespace fuzz {

// Random bytes almost never carry a right size field and checksum, so the entry parser would
// hardly be reached; this copy gets both set to match its own bytes.
inline std::string WithSizeAndChecksumFixed(std::string_view bytes) {
    std::string fixed(bytes);
    auto put = [&](std::size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) fixed[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    put(16, static_cast<uint32_t>(fixed.size() - engine::PrefsCodec::kMinimumSize));
    put(fixed.size() - 4, engine::PrefsCodec::Checksum(std::string_view(fixed).substr(0, fixed.size() - 4)));
    return fixed;
}

inline void Silence() {
    static const bool done = [] {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        return true;
    }();
    (void)done;
}

} // namespace fuzz
