/*
 * Writes the log lines that tell which of the two providers without real videos is in use.
 */
#include "game/services/OfflineVideos.h"

#include "engine/core/Log.h"

namespace game {

void NeverReadyVideos::ValidateIntegration() { engine::Log::Info("Videos are off: none will be ready"); }
void FailingVideos::ValidateIntegration() { engine::Log::Info("Videos always fail to show (a test setting)"); }

} // namespace game
