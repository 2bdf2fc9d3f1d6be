#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/synth/Patch.h"
#include "engine/audio/synth/Problems.h"

namespace engine::synth {

// A patch file, every field but "duration" (sounds) and "voices" optional:
//   { "duration": 0.3, "sampleRate": 44100, "loop": false, "loopFade": 0.03, "volume": 1, "peak": 0.9,
//     "voices": [ { "wave": "sine|square|triangle|saw|noise", "freq": 440 | "C5" | [[0, 880], [0.1, "A4"]],
//                   "glide": "smooth|linear|step", "duty": 0.5, "vibrato": { "rate": 6, "depth": 0.5 },
//                   "env": { "attack": 0.002, "decay": 0.1, "sustain": 0, "release": 0.03, "curve": 2 },
//                   "start": 0, "length": 0.1, "gain": 1, "drive": 0,
//                   "filter": { "type": "lowpass|highpass|bandpass", "cutoff": 2000 | [[0, 4000], [0.2, 500]], "q": 0 },
//                   "repeat": 1, "every": 0.1, "pitchStep": 0, "gainStep": 1, "seed": 1 } ],
//     "filter": {...}, "distortion": 0, "crush": { "bits": 8, "hold": 1 }, "echo": { "delay": 0.1, "feedback": 0.3, "mix": 0.4 } }
// Times are seconds; for noise "freq" is the sample-and-hold rate (0: white). Instruments of a song
// have no duration and may give "root" (the note their voices are written at, default A4).

// A sound needs its duration; an instrument takes its length from each note.
enum class PatchUse { Sound, Instrument };

// Reads one patch object; `where` opens every message (the file, and the entry inside it).
bool ReadPatch(const nlohmann::json& object, const std::string& where, PatchUse use, Patch& out, Problems& problems);

// A sound file: one patch, named after the file ("sounds/peck.json" → "peck").
std::optional<Patch> ParsePatch(std::string_view text, std::string_view fileName, Problems& problems);

std::string StemOf(std::string_view fileName);

} // namespace engine::synth
