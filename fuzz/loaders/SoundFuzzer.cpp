// Sound files on any bytes: the first byte picks the reader (WAV, Ogg, synth patch, song).
#include <span>
#include <string>

#include "engine/audio/OggDecoder.h"
#include "engine/audio/Pcm.h"
#include "engine/audio/WavCodec.h"
#include "engine/audio/synth/PatchReader.h"
#include "engine/audio/synth/SongReader.h"
#include "fuzz/store/FixUp.h"

// The remaining bytes go to the chosen reader unchanged; a first byte of 7, for example, gives 3
// and picks the song reader. Results and error texts are ignored, as refusing the input is a valid
// outcome.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Silence();
    // Without a first byte there is nothing to choose by, and size - 1 would wrap around.
    if (size == 0) return 0;
    const std::span<const uint8_t> bytes(data + 1, size - 1);
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    engine::Pcm pcm;
    std::string error;
    engine::synth::Problems problems;
    switch (data[0] % 4) {
    case 0: engine::DecodeWav(bytes, pcm, error); break;
    case 1: engine::DecodeOgg(bytes, pcm, error); break;
    case 2: (void)engine::synth::ParsePatch(text, "fuzz.json", problems); break;
    default: (void)engine::synth::ParseSong(text, "fuzz.json", problems); break;
    }
    return 0;
}
