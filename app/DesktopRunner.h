#pragma once
#include "app/RunnerOptions.h"

namespace app {

// Plays the game in a desktop window with sound; returns the process exit code.
int RunDesktop(const RunnerOptions& options);

} // namespace app
