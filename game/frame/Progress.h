#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace game {

constexpr int32_t levelsCount = 260;

// "stars": one decimal digit per level, in level order.
std::vector<int32_t> DecodeStars(const std::string& text);
std::string EncodeStars(const std::vector<int32_t>& stars);

} // namespace game
