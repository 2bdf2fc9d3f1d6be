#include "game/frame/GameStore.h"

#include "engine/store/MemoryStore.h"

namespace game {
namespace {
engine::PrefsStore*& Installed() {
    static engine::PrefsStore* store = nullptr;
    return store;
}
} // namespace

engine::PrefsStore& Store() {
    // A run without an installed store still plays; it just forgets.
    static engine::MemoryStore fallback;
    return Installed() != nullptr ? *Installed() : fallback;
}

void InstallStore(engine::PrefsStore* store) { Installed() = store; }

} // namespace game
