#pragma once
#include "engine/core/Node.h"

namespace game {

class FinalScreenInfinite;

// Lays out the feeding result panel on the canvas, hidden, and returns its component.
FinalScreenInfinite* BuildFeedingResultPanel(engine::Node& canvas);

} // namespace game
