#pragma once
#include <string>
#include <string_view>

namespace game {

// Whether the data-protection rules for advertising apply: the system's language names a
// country of the EEA, the UK or Switzerland ("de_DE.UTF-8", "fr-CH"), or its time zone is
// one of theirs ("Europe/Paris", "Atlantic/Canary").
bool ConsentApplies(std::string_view locale, std::string_view timeZone);

// The country part of a locale, upper case ("de_DE.UTF-8" → "DE"); empty when it has none.
std::string LocaleCountry(std::string_view locale);

} // namespace game
