// The level table on any text: every entry is read or refused, never a crash, always 260 levels.
#include <cstdlib>

#include "fuzz/store/FixUp.h"
#include "game/level/LevelData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Silence();
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (game::ParseLevels(text, "fuzz.json", 260).size() != 260) std::abort();
    return 0;
}
