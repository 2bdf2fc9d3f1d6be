#include "game/screens/Screens.h"

#include "game/level/Gameplay.h"
#include "game/screens/DailyBonus.h"

namespace game {

void BuildScreens(engine::World& world, Gameplay& gameplay) {
    // One line per screen builder, in the order the panels stack.
    BuildDailyBonus(world, gameplay);
}

} // namespace game
