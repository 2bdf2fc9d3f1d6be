#include "game/services/StorePage.h"

#include "engine/core/Log.h"

namespace game {

void StorePage::Open() {
    ++opened;
    engine::Log::Info("store page: " + address);
}

} // namespace game
