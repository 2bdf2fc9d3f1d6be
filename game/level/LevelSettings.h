#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace game {

// The kind of fruit; also indexes the level backgrounds.
enum class FruitType : int32_t {
    Corn = 0,
    Pea = 1,
    Watermelon = 2,
    Garnet = 3,
    Raspberry = 4,
    Blackberry = 5,
    Cherry = 6,
    Rotator = 7,
    Pistachio = 8,
    Almond = 9,
    Hazelnut = 10,
    Durian = 11,
    Apple = 12,
};
constexpr int32_t fruitTypeCount = 13;

// The one rule-changing seed a layout may place.
enum class GameplayChangingSeedType : int32_t { GCST_None = 0, GCST_UFO = 1, GCST_Freeze = 2, GCST_Fire = 3 };

// The card shown before play.
enum class TutorialType : int32_t { TT_None = 0, TT_GoodAndBad = 1, TT_Bomb = 2, TT_Worm = 3 };

const char* FruitTypeName(FruitType type);
std::optional<FruitType> FruitTypeFromName(std::string_view name);
const char* TutorialTypeName(TutorialType type);
std::optional<TutorialType> TutorialTypeFromName(std::string_view name);
const char* GameplayChangingSeedTypeName(GameplayChangingSeedType type);
std::optional<GameplayChangingSeedType> GameplayChangingSeedTypeFromName(std::string_view name);

// What one level entry of content/levels/levels.json says. The defaults are the safe cob that
// stands in for a level whose entry is missing or broken.
struct LevelSettings {
    FruitType fruitType = FruitType::Corn;
    int32_t seedsAmount = 12;
    int32_t badSeedsAmount = 2;
    int32_t bombsAmount = 0;
    float radius = 1.6f;
    float speed = 40;
    float henSpeed = -20;
    bool insectPresent = false;
    float seedsWidth = 1.1f;
    TutorialType tutorialType = TutorialType::TT_None;
    float timeFor2Stars = 20;
    float timeFor3Stars = 10;
    float turnsToRespawn = 1.8f;
    bool hasFog = false;
    GameplayChangingSeedType gameplayChangingSeedType = GameplayChangingSeedType::GCST_None;
    nlohmann::json fruit = nlohmann::json::object(); // the fruit class's own section, checked by it
};

} // namespace game
