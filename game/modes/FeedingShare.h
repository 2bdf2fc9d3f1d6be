#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace game {

// Hands the result of a feeding run to the share sheet. Until photo sharing is in, the request
// is only logged.
void ShareFeedingResult(int32_t score, const std::string& text, const std::vector<std::string>& skinNames);
std::string FeedingShareText(int32_t score);

} // namespace game
