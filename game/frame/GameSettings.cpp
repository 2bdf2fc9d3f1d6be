#include "game/frame/GameSettings.h"

#include "game/frame/GameStore.h"

namespace game {

void GameSettings::ResetProgress() {
    Store().DeleteAll();
    Store().Save();
}

} // namespace game
