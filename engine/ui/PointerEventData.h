#pragma once
#include "engine/core/Vec.h"

namespace engine {

class Node;
class UiRect;

// What a pointer handler is told. Positions are screen pixels, top-left origin, y down.
struct PointerEventData {
    Vec2 position;      // where the pointer is now
    Vec2 pressPosition; // where it went down
    Node* target = nullptr; // the node whose handlers receive this event
    UiRect* hit = nullptr;  // the top-most raycast target under the pointer, if any
};

} // namespace engine
