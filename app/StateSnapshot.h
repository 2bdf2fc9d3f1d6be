#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace app {

// What a headless run hands to tests and bots at its end.
nlohmann::json TakeStateSnapshot();
bool WriteStateSnapshot(const std::string& path, std::string& error);
std::string CurrentScreenName();
// What is open over the screen: "dialog: TITLE", "board", "video", "consent", "notice" or "".
std::string CurrentOverlayName();

} // namespace app
