#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/store/PrefsValue.h"

namespace engine {

// Sorted by key bytes (std::string compares as unsigned bytes), which fixes the saved order.
using PrefsMap = std::map<std::string, PrefsValue, std::less<>>;

} // namespace engine
