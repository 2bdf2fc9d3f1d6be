#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/Pcm.h"

namespace engine {

// RIFF WAVE, PCM 8 or 16 bit, mono or stereo (plain or extensible header).
// On failure `error` says what was wrong and `out` is left untouched.
bool DecodeWav(std::span<const uint8_t> bytes, Pcm& out, std::string& error);

// 16-bit PCM WAVE file bytes.
std::vector<uint8_t> EncodeWav(const Pcm& pcm);

} // namespace engine
