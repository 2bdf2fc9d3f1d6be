#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/store/PrefsMap.h"

namespace engine {

// The saved bytes of a store, shared by every backend (a file, browser storage).
// Little-endian throughout:
//   "GRIBPREF"  magic, 8 bytes
//   u32         format version
//   u32         entry count
//   u32         size of the entries in bytes
//   entries     in strictly ascending key order, each:
//                 u8 type tag (PrefsType), u32 key size, key bytes,
//                 then i32 | float bits as u32 | u32 size + string bytes
//   u32         CRC-32 of every byte before it
// Decode accepts exactly what Encode writes and nothing else.
class PrefsCodec {
public:
    static constexpr uint32_t kVersion = 1;
    static constexpr std::string_view kMagic = "GRIBPREF";
    static constexpr std::size_t kHeaderSize = 20;
    static constexpr std::size_t kMinimumSize = kHeaderSize + 4;

    static std::string Encode(const PrefsMap& values);
    // On failure `out` is left empty and `error` says what was wrong.
    static bool Decode(std::string_view bytes, PrefsMap& out, std::string& error);

    // CRC-32 (IEEE 802.3, the zlib one).
    static uint32_t Checksum(std::string_view bytes);
};

} // namespace engine
