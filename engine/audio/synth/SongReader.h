#pragma once
#include <optional>
#include <string_view>

#include "engine/audio/synth/Problems.h"
#include "engine/audio/synth/Song.h"

namespace engine::synth {

// A song file: tempo and length, instruments (patches), named note patterns and tracks.
//   { "tempo": 112, "bars": 16, "instruments": { "bass": {...} },
//     "patterns": { "a": "C3:1 G2:1 ..." },
//     "tracks": [ { "instrument": "bass", "play": ["a", "a*3"], "gain": 0.6 } ] }
// A track gives either "play" (pattern names, "name*N" repeats) or "notes" (note text).
std::optional<Song> ParseSong(std::string_view text, std::string_view fileName, Problems& problems);

} // namespace engine::synth
