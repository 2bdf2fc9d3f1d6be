/*
 * Decides from the system's locale and time zone whether the consent rules apply. The country is
 * cut out of the locale and looked up in one table; without a match there, the zone name is looked
 * up in the other. The functions keep no state between calls.
 */
#include "game/services/ConsentRegion.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace game {
namespace {
// The EU, Iceland, Liechtenstein and Norway, the UK (with its crown dependencies and
// Gibraltar) and Switzerland.
constexpr std::array<std::string_view, 37> kCountries = {
    "AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR", "DE", "GR", "HU", "IE", "IT", "LV", "LT", "LU", "MT",
    "NL", "PL", "PT", "RO", "SK", "SI", "ES", "SE", "IS", "LI", "NO", "GB", "UK", "CH", "GG", "JE", "IM", "GI"};

// Their zones in the time-zone database, old names included.
constexpr std::array<std::string_view, 52> kZones = {
    "Europe/Vienna",     "Europe/Brussels",   "Europe/Sofia",      "Europe/Zagreb",     "Asia/Nicosia",
    "Asia/Famagusta",    "Europe/Nicosia",    "Europe/Prague",     "Europe/Copenhagen", "Europe/Tallinn",
    "Europe/Helsinki",   "Europe/Mariehamn",  "Europe/Paris",      "Europe/Berlin",     "Europe/Busingen",
    "Europe/Athens",     "Europe/Budapest",   "Europe/Dublin",     "Eire",              "Europe/Rome",
    "Europe/Riga",       "Europe/Vilnius",    "Europe/Luxembourg", "Europe/Malta",      "Europe/Amsterdam",
    "Europe/Warsaw",     "Poland",            "Europe/Lisbon",     "Portugal",          "Atlantic/Madeira",
    "Atlantic/Azores",   "Europe/Bucharest",  "Europe/Bratislava", "Europe/Ljubljana",  "Europe/Madrid",
    "Africa/Ceuta",      "Atlantic/Canary",   "Europe/Stockholm",  "Atlantic/Reykjavik", "Iceland",
    "Europe/Vaduz",      "Europe/Oslo",       "Arctic/Longyearbyen", "Europe/London",   "GB",
    "GB-Eire",           "Europe/Belfast",    "Europe/Guernsey",   "Europe/Jersey",     "Europe/Isle_of_Man",
    "Europe/Gibraltar",  "Europe/Zurich"};
} // namespace

std::string LocaleCountry(std::string_view locale) {
    const size_t end = locale.find_first_of(".@");
    const std::string_view name = locale.substr(0, end);
    // A bare language such as "fr", or "C.UTF-8" once its encoding is cut off, has no separator
    // and so gives no country.
    const size_t cut = name.find_first_of("_-");
    if (cut == std::string_view::npos) return "";
    std::string_view rest = name.substr(cut + 1);
    // "sr-Latn-RS": a script comes before the country.
    if (const size_t next = rest.find_first_of("_-"); next != std::string_view::npos && next == 4) rest = rest.substr(5);
    // When no separator follows, find_first_of gives npos and substr takes all that is left. Then
    // only two characters pass as a country: "es-419" leaves 419 and comes out empty.
    std::string country(rest.substr(0, rest.find_first_of("_-")));
    if (country.size() != 2) return "";
    // toupper needs a value that fits an unsigned char; a negative char passed straight in is
    // undefined behaviour.
    for (char& c : country) c = char(std::toupper(static_cast<unsigned char>(c)));
    return country;
}

bool ConsentApplies(std::string_view locale, std::string_view timeZone) {
    const std::string country = LocaleCountry(locale);
    // One match is enough: "en_US" in "Europe/Paris" counts through the zone, "de_DE" in
    // "America/New_York" through the country. Zone names must match exactly, case included.
    if (!country.empty() && std::find(kCountries.begin(), kCountries.end(), country) != kCountries.end()) return true;
    return std::find(kZones.begin(), kZones.end(), timeZone) != kZones.end();
}

} // namespace game
