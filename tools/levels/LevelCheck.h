#pragma once
#include <string>
#include <vector>

namespace tools {

// Reads the level table as the game does and lists every problem: anything the loader logs as a
// warning or an error, and every level without an entry of its own.
std::vector<std::string> CheckLevelTable(const std::string& levelsPath, int levelsCount, bool partial = false);

} // namespace tools
