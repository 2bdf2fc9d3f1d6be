#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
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

// A number field's rule: `valid` sees its value (NaN when it is not a number).
struct NumberRule {
    const char* name;
    std::function<bool(double)> valid;
    const char* problem;
};
// Each field given must keep its rule; else its name and the rule's problem.
bool CheckNumberRules(const nlohmann::json& section, std::initializer_list<NumberRule> rules, std::string& field,
                      std::string& problem);

// The ring fruits' section: "laserSeedsAmount", "colorSeedsAmount", "speedMultiplicator", "insect".
struct RingSection {
    int32_t lasers = 0, colours = 0;
    float speedMultiplicator = 1;
    std::string insectTemplate = "InsectGood";

    static RingSection Read(const nlohmann::json& section);
    // Into the ring fruit's own fields of these names.
    template <class Fruit>
    void CopyTo(Fruit& fruit) const {
        fruit.laserSeedsAmount = lasers;
        fruit.colorSeedsAmount = colours;
        fruit.speedMultiplicator = speedMultiplicator;
        fruit.insectTemplate = insectTemplate;
    }
    // The speed multiplier must be a number; with `speedBound`, one from 0 to that.
    static bool Check(const nlohmann::json& section, std::string& field, std::string& problem,
                      std::optional<int> speedBound = std::nullopt);
};

} // namespace game
