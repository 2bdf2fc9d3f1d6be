#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/synth/Song.h"

namespace engine::synth {

// "A4" → 69, "C#5" / "Db5" → 73, "60" → 60. C4 is middle C.
std::optional<int> ParsePitch(std::string_view text);

// A positive number of beats: "1", "0.5" or a fraction such as "1/3".
std::optional<float> ParseBeats(std::string_view text);

// Reads note text such as "C5:1 E5+G5:0.5 r:0.5 x:1:0.7 | 60:2" ("pitch[+pitch]:beats[:velocity]",
// r = rest, x = the instrument's root, | is only a bar line for the reader).
// Appends events from `beat`, which it advances. On failure `error` names the token.
bool ParseNotes(std::string_view text, float& beat, std::vector<NoteEvent>& out, std::string& error);

} // namespace engine::synth
