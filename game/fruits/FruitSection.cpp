/*
 * Checks and reads the section fields that several fruits share. The checks let a missing field
 * pass and stop at the first bad one, naming it in `field` and `problem`. The readers supply
 * defaults for missing fields but do not test the values given, so a section should pass its check
 * before it is read.
 */
#include "game/fruits/FruitSection.h"

#include <cmath>
#include <cstdint>

namespace game {

bool CheckInsectField(const nlohmann::json& section, std::string& field, std::string& problem) {
    auto it = section.find("insect");
    if (it == section.end()) return true;
    if (!it->is_string() || (it->get<std::string>() != "good" && it->get<std::string>() != "bad")) {
        field = "insect";
        problem = "must be \"good\" or \"bad\"";
        return false;
    }
    return true;
}

std::string InsectTemplateOf(const nlohmann::json& section) {
    // value() throws when "insect" is given but is not a string, which CheckInsectField rules out
    // beforehand.
    return section.value("insect", std::string("good")) == "bad" ? "InsectBad" : "InsectGood";
}

bool CheckCountFields(const nlohmann::json& section, std::initializer_list<const char*> names, std::string& field,
                      std::string& problem) {
    for (const char* name : names) {
        auto it = section.find(name);
        if (it == section.end()) continue;
        // The type test comes first, since get throws on a string or a list.
        if (!it->is_number_integer() || it->get<int64_t>() < 0 || it->get<int64_t>() > 100000) {
            field = name;
            problem = "must be a whole number, 0 or more";
            return false;
        }
    }
    return true;
}

bool CheckNumberRules(const nlohmann::json& section, std::initializer_list<NumberRule> rules, std::string& field,
                      std::string& problem) {
    for (const NumberRule& rule : rules) {
        auto it = section.find(rule.name);
        if (it == section.end()) continue;
        // A comparison such as v > 0 is false for NaN, so text fails a rule written that way; one
        // written as !(v < 0) would let it through.
        const double v = it->is_number() ? it->get<double>() : NAN;
        if (!rule.valid(v)) {
            field = rule.name;
            problem = rule.problem;
            return false;
        }
    }
    return true;
}

RingSection RingSection::Read(const nlohmann::json& section) {
    RingSection ring;
    ring.lasers = section.value("laserSeedsAmount", 0);
    ring.colours = section.value("colorSeedsAmount", 0);
    ring.speedMultiplicator = section.value("speedMultiplicator", 1.0f);
    ring.insectTemplate = InsectTemplateOf(section);
    return ring;
}

bool RingSection::Check(const nlohmann::json& section, std::string& field, std::string& problem,
                        std::optional<int> speedBound) {
    if (!CheckCountFields(section, {"laserSeedsAmount", "colorSeedsAmount"}, field, problem)) return false;
    if (auto it = section.find("speedMultiplicator"); it != section.end()) {
        const bool number = it->is_number();
        // With a bound of 5, both 0 and 5 pass while -1 and 5.1 fail; with no bound, being a
        // number is enough.
        const bool inside = !speedBound || (number && std::isfinite(it->get<double>()) && it->get<double>() >= 0 &&
                                            it->get<double>() <= *speedBound);
        if (!number || !inside) {
            field = "speedMultiplicator";
            problem = speedBound ? "must be a number from 0 to " + std::to_string(*speedBound) : "must be a number";
            return false;
        }
    }
    return CheckInsectField(section, field, problem);
}

} // namespace game
