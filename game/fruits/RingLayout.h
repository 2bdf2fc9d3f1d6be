#pragma once
#include <cstdlib>
#include <vector>

#include "game/level/Level.h"

namespace game {

// Where the special seeds of a closed ring of seeds go, and how wide each seed's share of the
// ring is. The ring fruits draw it the same way, seeded by the level's clock beforehand.
struct RingLayout {
    struct Wanted {
        int seeds = 1, bad = 0, bombs = 0, lasers = 0, colours = 0;
        bool changing = false;      // a seed that changes the game (saucer, fire, freeze)
        bool badNeighbours = true;  // the changing seed, bombs and lasers turn their neighbours bad
        float minWidth = 90, maxWidth = 110; // a plain seed's share, drawn; a special one's is 100
    };

    int changing = -1; // the changing seed's index
    std::vector<int> bad, bombs, lasers, colours;
    std::vector<float> angleSizes; // degrees, 360 in all
    std::vector<float> angles;     // of each seed's middle
    float sizeSum = 0;             // of the widths as drawn

    // A level's own numbers, with the fruit's lasers and colour seeds.
    static Wanted WantedBy(const Level& fruit, int lasers, int colours);
    static RingLayout Draw(const Wanted& wanted);
    // Bad, a bomb, the changing seed, a laser or a colour seed as drawn, else `plain`.
    Seed::SeedType TypeOf(int k, GameplayChangingSeedType changingType, Seed::SeedType plain) const;

    // Whether candidate c lies near an index e already placed, on a ring of n seeds. Only e - c and
    // e - c + n are tried, so the test is not the same both ways round the wrap.
    static bool IsNear(int e, int c, int n) { return std::abs(e - c) <= 3 || std::abs(e - c + n) <= 3; }
};

} // namespace game
