#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace game {

// Hands the result of a feeding run, as the photo of its chicks, to the system's sharing.
void ShareFeedingResult(int32_t score, const std::string& text, const std::vector<std::string>& skinNames);
std::string FeedingShareText(int32_t score);

} // namespace game
