/*
 * Maps the combo level to one of four steps by thresholds, then switches the glow nodes so that
 * just the matching one shows.
 */
#include "game/modes/FeedingBullet.h"

#include "game/level/Parts.h"

namespace game {

int FeedingBullet::GlowIndex(int32_t level) {
    if (level <= 0) return 0;
    if (level <= 3) return 1;
    if (level <= 7) return 2;
    return 3;
}

void FeedingBullet::SetComboLevel(int32_t level) {
    shownGlow = GlowIndex(level);
    for (size_t i = 0; i < combos.size(); ++i) Show(combos[i], int(i) == shownGlow);
}

} // namespace game
