#include "game/screens/Screens.h"

#include "game/level/Gameplay.h"

namespace game {

void BuildScreens(engine::World& world, Gameplay& gameplay) {
    // One line per screen builder, in the order the panels stack.
    (void)world;
    (void)gameplay;
}

} // namespace game
