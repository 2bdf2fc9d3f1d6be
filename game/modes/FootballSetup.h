#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vec.h"

namespace game {

// The football scene's kick and balance tasks as content describes them: where the ball is met,
// what the bird plays, what each task is worth. Index 0 is the left side, 1 the right.
struct FootballKickSetup {
    std::string name;
    std::array<engine::Vec2, 2> kickPoints;
    std::string idleAnimationName;
    std::array<std::string, 2> kickAnimationNames;
    int32_t stake = 1;
};

struct FootballBalanceSetup {
    std::string name;
    engine::Vec2 center, top, left, right;
    std::string idleAnimationName;
    std::string playAnimationName;
    int32_t stake = 1;
};

struct FootballSetup {
    std::vector<FootballKickSetup> kicks;       // two at least
    std::vector<FootballBalanceSetup> balances; // one at least
};

// Below this a falling ball is lost, so every place the ball is met must be above it.
constexpr float footballGroundLine = -2.4f;

// What the mode plays when its file is missing or unusable.
FootballSetup DefaultFootballSetup();

// Reads and checks a setup file. A wrong entry is logged with the file, the entry and the field and
// left out; a list left too short (or a file that cannot be read) plays the default list instead,
// so a bad file never stops the mode. `hasAnimation`, when given, checks the bird's animation names.
using AnimationCheck = std::function<bool(std::string_view)>;
FootballSetup LoadFootballSetup(const std::string& path, const AnimationCheck& hasAnimation = nullptr);
FootballSetup ParseFootballSetup(const std::string& text, const std::string& path,
                                 const AnimationCheck& hasAnimation = nullptr);

// content/modes/football.json under the content root.
std::string FootballSetupPath();

} // namespace game
