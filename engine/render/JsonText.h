#pragma once
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace engine {

// Parses without throwing; on failure `error` reads like "parse error at line 3, column 7: ...".
bool ParseJson(std::string_view text, nlohmann::json& out, std::string& error);

// "a number", "a string" ...: for messages that say what was found instead.
const char* JsonKindName(const nlohmann::json& value);

} // namespace engine
