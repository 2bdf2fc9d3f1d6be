#pragma once
#include "engine/core/Component.h"
#include "game/level/Sound.h"

namespace game {

// The screen that congratulates the player once every level is won.
class GamePassed : public engine::Behaviour<GamePassed> {
public:
    SoundRef click;

    void MainMenu();
};

} // namespace game
