#pragma once
#include <string>
#include <vector>

#include "game/modes/FeedLevel.h"

namespace game {

// The wave table of the feeding mode and how it goes on past its last entry: the last
// `repeatLast` waves come round again, each round `speedStep` degrees per second faster (up to
// `maxSpeed`) and with platforms `sizeStep` narrower (down to `minSize`).
struct FeedingWaves {
    std::vector<FeedLevel> waves;
    int repeatLast = 1;
    float speedStep = 10;
    float maxSpeed = 260;
    float sizeStep = 0.05f;
    float minSize = 0.6f;

    // Wave n of a run, for any n >= 0; empty only when the table is.
    FeedLevel At(int n) const;
    // At(n).canonVelocity without copying the wave: the cannon asks every frame.
    float SpeedAt(int n) const;
};

constexpr int maxChicksPerWave = 6;

// Reads and checks a wave file; `maxSize` is the widest platform that fits the narrowest slot.
// Bad entries are logged with the file, the entry and the field, and left out; when nothing
// usable is left the built-in waves are used, so the mode always plays.
FeedingWaves LoadFeedingWaves(const std::string& path, float maxSize);
FeedingWaves DefaultFeedingWaves();
std::string FeedingWavesPath(); // content/modes/feeding-waves.json

} // namespace game
