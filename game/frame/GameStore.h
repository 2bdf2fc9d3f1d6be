#pragma once
#include "engine/store/PrefsStore.h"

namespace game {

// The saved game. The program installs the platform's backend before the launch scene.
engine::PrefsStore& Store();
void InstallStore(engine::PrefsStore* store);

} // namespace game
