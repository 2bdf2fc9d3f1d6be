#pragma once
#include "app/RunnerOptions.h"

namespace app {

// Plays the game with no window and no sound at a fixed 1/60 s step, so that the same
// input makes the same run. Returns the process exit code.
int RunHeadless(const RunnerOptions& options);

} // namespace app
