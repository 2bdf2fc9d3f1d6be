#pragma once
#include <initializer_list>
#include <string>

#include <nlohmann/json.hpp>

namespace game {

// Fields that several fruits' level sections share, checked and read one way.

// "insect": "good" or "bad" when given.
bool CheckInsectField(const nlohmann::json& section, std::string& field, std::string& problem);
// The insect template a section asks for ("InsectGood" unless it says "bad").
std::string InsectTemplateOf(const nlohmann::json& section);
// Each named field, when given, a whole number from 0.
bool CheckCountFields(const nlohmann::json& section, std::initializer_list<const char*> names, std::string& field,
                      std::string& problem);

} // namespace game
