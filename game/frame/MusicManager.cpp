#include "game/frame/MusicManager.h"

namespace game {

void MusicManager::LevelStarted(bool fog) {
    if (anyTrack && fog == fogTrack) return;
    anyTrack = true;
    fogTrack = fog;
    ++trackStarts;
}

} // namespace game
