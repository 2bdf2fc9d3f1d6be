#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vec.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas;
class Node;
class World;

// Sends the primary pointer to UI elements, once a frame before the updates.
// The top-most raycast target under the pointer is hit: canvases by sortingOrder (ties: the one
// met later in the scenes), inside a canvas the later node in depth-first order, as that one is
// drawn over the others. A raycast target with no handler still takes the hit, so a panel
// swallows taps meant for what lies under it.
class EventRouter {
public:
    explicit EventRouter(World& world);
    ~EventRouter();
    EventRouter(const EventRouter&) = delete;
    EventRouter& operator=(const EventRouter&) = delete;

    // Adds the router to world.preUpdate; the world owns it. Calling again returns the same one.
    static EventRouter& Install(World& world);
    static EventRouter* Find(const World& world);
    static EventRouter* Current(); // of World::Current(), null when none is installed

    // For game code: whether the pointer (at its last position) was over a raycast target when
    // this frame's input was routed, and which one. A tap that closed a menu still counts as on
    // the UI for the rest of that frame. False / null when the current world has no router.
    static bool IsPointerOverUi();
    static UiRect* ElementUnderPointer();

    // The top-most raycast target at a screen point, or null.
    UiRect* Raycast(Vec2 screenPoint) const;
    bool PointerOverUi() const { return pointerOverUi; }
    UiRect* GetHovered() const { return hovered.Get(); }
    Node* GetPressed() const { return pressed.Get(); }

    void Route();

private:
    const std::vector<Canvas*>& CanvasesBottomToTop() const;
    mutable std::vector<Canvas*> canvasScratch;
    static UiRect* RaycastNode(const Node& node, const UiPlacement& parent, Vec2 canvasPoint);
    static UiRect* RaycastCanvas(const Canvas& canvas, Vec2 canvasPoint);
    static Node* PressTarget(UiRect* hit);
    PointerEventData MakeEvent(Vec2 position) const;
    void Press(Vec2 position);
    void Hold(Vec2 position);
    void Release(Vec2 position);

    World& world;
    Ref<UiRect> hovered;
    Ref<Node> pressed;
    bool pointerOverUi = false;
    bool pressedInside = false;
    bool pointerWasHeld = false;
    Vec2 pressPosition;
};

} // namespace engine
