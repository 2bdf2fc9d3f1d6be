#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/synth/Patch.h"
#include "engine/audio/synth/Problems.h"

namespace engine::synth {

// A sound needs its duration; an instrument takes its length from each note.
enum class PatchUse { Sound, Instrument };

// Reads one patch object; `where` opens every message (the file, and the entry inside it).
bool ReadPatch(const nlohmann::json& object, const std::string& where, PatchUse use, Patch& out, Problems& problems);

// A sound file: one patch, named after the file ("sounds/peck.json" → "peck").
std::optional<Patch> ParsePatch(std::string_view text, std::string_view fileName, Problems& problems);

std::string StemOf(std::string_view fileName);

} // namespace engine::synth
