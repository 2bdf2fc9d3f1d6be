/*
 * Counts each request for the store page, then opens it.
 */
#include "game/services/StorePage.h"

#include "game/services/ServiceSettings.h"

namespace game {

void StorePage::Open() {
    ++opened;
    OpenStorePage();
}

} // namespace game
