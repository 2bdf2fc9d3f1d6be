#pragma once
#include <string>

#include "app/RunnerOptions.h"

namespace app {

// The services' settings for this run: content/services/services.json, then the command line.
void SetUpServices(const RunnerOptions& options, const std::string& dataFolder);

} // namespace app
