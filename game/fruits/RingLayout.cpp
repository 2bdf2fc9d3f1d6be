/*
 * Draws by lot which places of a ring get the bad, bomb, laser, colour and changing seeds, and how
 * the 360 degrees are shared out. Draw settles the changing seed first, then bombs, lasers and
 * colours, each kept clear of what was placed before, and tops up the bad seeds last. TypeOf reads
 * a seed's type back from the finished lists.
 */
#include "game/fruits/RingLayout.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "game/fruits/SeedEffects.h"

namespace game {
namespace {
using Type = Seed::SeedType;
}

RingLayout::Wanted RingLayout::WantedBy(const Level& fruit, int lasers, int colours) {
    Wanted wanted;
    wanted.seeds = fruit.seedsAmount;
    wanted.bad = fruit.badSeedsAmount;
    wanted.bombs = fruit.bombsAmount;
    wanted.lasers = lasers;
    wanted.colours = colours;
    wanted.changing = fruit.gameplayChangingSeedType != GameplayChangingSeedType::GCST_None;
    return wanted;
}

RingLayout RingLayout::Draw(const Wanted& wanted) {
    RingLayout out;
    // At least one seed is laid out even for a level that asks for none, which keeps the sum of
    // widths above zero for the division below.
    const int n = std::max(wanted.seeds, 1);
    auto near = [n](int e, int c) { return IsNear(e, c, n); };
    auto nearAny = [&](const std::vector<int>& list, int c) {
        return std::any_of(list.begin(), list.end(), [&](int e) { return near(e, c); });
    };
    // Steps of one past either end are folded back: with 20 seeds, 20 becomes 0 and -1 becomes 19.
    auto wrap = [n](int i) { return i >= n ? 0 : i < 0 ? n - 1 : i; };
    std::vector<int>& bad = out.bad;
    int& s = out.changing;
    if (wanted.changing) {
        s = engine::Random::Range(0, n);
        if (wanted.badNeighbours) {
            bad.push_back(wrap(s + 1));
            bad.push_back(wrap(s - 1));
        }
    }
    auto place = [&](std::vector<int>& list, int count, bool flanked, auto rejected) {
        // The cap of 100 draws ends the search on a crowded ring, so a list may stay shorter than
        // wanted.
        for (int draws = 0; int(list.size()) < count && draws < 100; ++draws) {
            const int c = engine::Random::Range(0, n);
            if (rejected(c)) continue;
            list.push_back(c);
            if (flanked && wanted.badNeighbours) {
                bad.push_back(wrap(c + 1));
                bad.push_back(wrap(c - 1));
            }
        }
    };
    std::vector<int>& bombs = out.bombs;
    std::vector<int>& lasers = out.lasers;
    std::vector<int>& colours = out.colours;
    place(bombs, wanted.bombs, true, [&](int c) { return nearAny(bombs, c) || near(s, c); });
    place(lasers, wanted.lasers, true, [&](int c) { return nearAny(lasers, c) || nearAny(bombs, c) || near(s, c); });
    place(colours, wanted.colours, false, [&](int c) {
        return nearAny(lasers, c) || nearAny(bombs, c) || nearAny(colours, c) || near(s, c);
    });
    // Bad neighbours added above count toward the wanted number: two flanked bombs give four, so a
    // level wanting six draws two more.
    for (int draws = 0; int(bad.size()) < wanted.bad && draws < 100; ++draws) {
        const int c = engine::Random::Range(0, n);
        if (Contains(bad, c) || Contains(bombs, c) || Contains(lasers, c) || c == s) continue;
        bad.push_back(c);
    }

    for (int k = 0; k < n; ++k) {
        const bool fixed = Contains(bombs, k) || Contains(lasers, k) || Contains(colours, k) || k == s;
        out.angleSizes.push_back(fixed ? 100.0f : engine::Random::Range(wanted.minWidth, wanted.maxWidth));
        out.sizeSum += out.angleSizes.back();
    }
    // Scales the drawn widths to a full turn. Four widths of 100 sum to 400, so each becomes 90
    // degrees and the middles lie at 45, 135, 225 and 315.
    for (float& width : out.angleSizes) width *= 360.0f / out.sizeSum;
    for (int k = 0; k < n; ++k) {
        const float size = out.angleSizes[size_t(k)];
        out.angles.push_back(k == 0 ? size / 2 : out.angles.back() + out.angleSizes[size_t(k - 1)] / 2 + size / 2);
    }
    return out;
}

Seed::SeedType RingLayout::TypeOf(int k, GameplayChangingSeedType changingType, Type plain) const {
    // The changing seed stands in no list but, now and then, the bad one: bombs, lasers and colour
    // seeds keep away from it.
    const Type listed = ListedType(k, bad, bombs, lasers, colours, plain);
    // A listed type wins, so a changing seed that also stands among the bad ones stays bad.
    return listed == plain && k == changing ? ChangingSeedType(changingType) : listed;
}

} // namespace game
