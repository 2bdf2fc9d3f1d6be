#pragma once
#include <string>

#include "engine/core/Vec.h"
#include "engine/core/task/Task.h"
#include "game/level/Level.h"

namespace game {

// The insect that visits a fruit: how it comes and how it goes round.

// The insect drops from 3 units above the fruit to `to` in a third of a second, turned by `rotation`.
engine::Task InsectDrop(Level& fruit, std::string insectTemplate, engine::Vec3 to, float rotation);
// Dropped onto the top of the fruit's rind.
engine::Task InsectAppear(Level& fruit, std::string insectTemplate);
// Moves the insect, if there is one, `turn` degrees on round a circle of `distance` about `centre`.
void CircleInsect(Insect* insect, engine::Vec3 centre, float distance, float turn);

} // namespace game
