#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "engine/audio/Pcm.h"

namespace engine {

// Ogg Vorbis, mono or stereo, decoded whole. On failure `error` says why and `out` is untouched.
bool DecodeOgg(std::span<const uint8_t> bytes, Pcm& out, std::string& error);

} // namespace engine
