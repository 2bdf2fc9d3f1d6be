/*
 * Converts the level enums to and from the names used for them in text. Each table is indexed by
 * the enum's numeric value, and both directions go through the two small templates, so a table and
 * its enum in the header have to change together.
 */
#include "game/level/LevelSettings.h"

#include <iterator>

namespace game {
namespace {
// Entry i names the enumerator with value i, so a new fruit goes at the same place in both lists.
const char* const fruitNames[] = {"Corn",      "Pea",       "Watermelon", "Garnet",   "Raspberry",
                                  "Blackberry", "Cherry",   "Rotator",    "Pistachio", "Almond",
                                  "Hazelnut",  "Durian",    "Apple"};
const char* const tutorialNames[] = {"TT_None", "TT_GoodAndBad", "TT_Bomb", "TT_Worm"};
const char* const changingNames[] = {"GCST_None", "GCST_UFO", "GCST_Freeze", "GCST_Fire"};

// Exact, case-sensitive match; an unknown name gives nullopt and leaves the fallback to the
// caller.
template <class E, size_t N>
std::optional<E> FromName(const char* const (&names)[N], std::string_view name) {
    for (size_t i = 0; i < N; ++i) {
        if (name == names[i]) return E(i);
    }
    return std::nullopt;
}

template <size_t N>
const char* Name(const char* const (&names)[N], size_t i) {
    // A negative enum value becomes a huge size_t, so it also ends at "?".
    return i < N ? names[i] : "?";
}
} // namespace

const char* FruitTypeName(FruitType type) { return Name(fruitNames, size_t(type)); }
std::optional<FruitType> FruitTypeFromName(std::string_view name) { return FromName<FruitType>(fruitNames, name); }
const char* TutorialTypeName(TutorialType type) { return Name(tutorialNames, size_t(type)); }
std::optional<TutorialType> TutorialTypeFromName(std::string_view name) {
    return FromName<TutorialType>(tutorialNames, name);
}
const char* GameplayChangingSeedTypeName(GameplayChangingSeedType type) { return Name(changingNames, size_t(type)); }
std::optional<GameplayChangingSeedType> GameplayChangingSeedTypeFromName(std::string_view name) {
    return FromName<GameplayChangingSeedType>(changingNames, name);
}

} // namespace game
