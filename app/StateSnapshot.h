#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace app {

// What a headless run hands to tests and bots at its end.
nlohmann::json TakeStateSnapshot();
// `extra` adds fields of the runner's own (what its bot did).
bool WriteStateSnapshot(const std::string& path, std::string& error, const nlohmann::json& extra = nullptr);
std::string CurrentScreenName();
// What is open over the screen: "dialog: TITLE", "board", "video", "consent", "notice" or "".
std::string CurrentOverlayName();

} // namespace app
