#pragma once
#include <optional>

namespace game {

// The seconds field (0-59) of the local time, which re-seeds fruit layouts: a level has at most
// sixty layouts. Tests and the bot fix it so a run can be repeated.
int LayoutClockSecond();
void FixLayoutClockSecond(std::optional<int> second);

} // namespace game
