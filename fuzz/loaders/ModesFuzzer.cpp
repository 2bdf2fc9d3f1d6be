// The endless modes' data on any text: the first byte picks the feeding waves or the football
// setup. Bad entries are left out with a message, and what is left always plays.
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "fuzz/store/FixUp.h"
#include "game/modes/FeedingWaves.h"
#include "game/modes/FootballSetup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Silence();
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] % 2 == 0) {
        // The waves are read from a file, as the game reads them.
        static const std::string path = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                                        "/waves-" + std::to_string(getpid()) + ".json";
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        const game::FeedingWaves waves = game::LoadFeedingWaves(path, 1.45f);
        for (int n : {0, 1, 7, 19, 20, 21, 250, 2000}) (void)waves.At(n); // past the last wave too
    } else {
        (void)game::ParseFootballSetup(text, "fuzz.json");
    }
    return 0;
}
