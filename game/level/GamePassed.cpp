/*
 * Plays the click, then leaves the screen through a restart with RT_None.
 */
#include "game/level/GamePassed.h"

#include "game/level/Gameplay.h"

namespace game {

void GamePassed::MainMenu() {
    PlaySound(click);
    if (Gameplay* gameplay = Gameplay::Instance()) gameplay->Restart(RestartType::RT_None);
}

} // namespace game
