#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "game/level/LevelSettings.h"

namespace game {

// What the game knows of one fruit class: the name of its own section in a level entry, how that
// section is checked, and how its template is built. Adding a fruit is a class and one entry here.
struct FruitKind {
    FruitType type;
    const char* section; // e.g. "corn"; the section may be left out
    // False with the field and the problem when the section is wrong.
    bool (*checkSection)(const nlohmann::json& section, std::string& field, std::string& problem);
    void (*buildTemplate)(engine::Node& root);
    // Optional: rules that tie the section to the entry's base numbers (e.g. a speed not 0),
    // checked after both are read.
    bool (*checkEntry)(const LevelSettings& settings, std::string& field, std::string& problem) = nullptr;
};

const std::vector<FruitKind>& FruitKinds();
const FruitKind* FindFruitKind(FruitType type);

// Registers one template per fruit class, named after its fruit type ("Corn").
void RegisterFruitTemplates(engine::World& world);

} // namespace game
