/*
 * Turns the frame's pointer state into enter, down, up, click and exit calls on components. Route
 * raycasts once, stores the result in hovered, then hands over to Press, Hold or Release, which
 * share pressed and pressedInside from one frame to the next. The raycast walks canvases and
 * children backwards, so what is drawn last is tried first. Nodes and elements are kept in Refs
 * and read again between calls, because a handler may destroy them. A list of routers by world
 * lets game code find the one for the current world.
 */
#include "engine/ui/EventRouter.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
namespace {

// One entry per living router: the constructor adds it and the destructor removes it, so Find
// never returns a router that is gone.
std::vector<std::pair<const World*, EventRouter*>>& Routers() {
    static std::vector<std::pair<const World*, EventRouter*>> routers;
    return routers;
}

template <class Handler>
bool HasHandler(const Node& node) {
    for (const auto& c : node.GetComponents()) {
        if (c->IsActiveAndEnabled() && dynamic_cast<Handler*>(c.get()) != nullptr) return true;
    }
    return false;
}

// Handlers may deactivate or destroy anything, their own node included, so the list is taken
// first and each is checked again just before its call.
template <class Handler, class Call>
void Send(Node* target, Call call) {
    if (target == nullptr) return;
    std::vector<Ref<Component>> handlers;
    for (const auto& c : target->GetComponents()) {
        if (c->IsActiveAndEnabled() && dynamic_cast<Handler*>(c.get()) != nullptr) handlers.emplace_back(c.get());
    }
    for (const Ref<Component>& ref : handlers) {
        Component* c = ref.Get();
        if (c != nullptr && c->IsActiveAndEnabled()) call(*dynamic_cast<Handler*>(c));
    }
}

// Parents come before their children. A disabled canvas is left out, but the walk goes on below
// it, so an enabled canvas nested inside is still found.
void CollectCanvases(const Node& node, std::vector<Canvas*>& out) {
    if (!node.IsActiveInHierarchy() || node.IsPendingDestroy()) return;
    auto* canvas = node.GetComponent<Canvas>();
    if (canvas != nullptr && canvas->IsEnabled()) out.push_back(canvas);
    for (const auto& child : node.GetChildren()) CollectCanvases(*child, out);
}

} // namespace

EventRouter::EventRouter(World& world_) : world(world_) { Routers().emplace_back(&world, this); }

EventRouter::~EventRouter() {
    auto& routers = Routers();
    routers.erase(std::remove_if(routers.begin(), routers.end(), [this](const auto& e) { return e.second == this; }),
                  routers.end());
}

EventRouter& EventRouter::Install(World& world) {
    if (EventRouter* existing = Find(world)) return *existing;
    auto router = std::make_shared<EventRouter>(world);
    // The callback's shared pointer is the only owner left after Install returns: dropping the
    // callback destroys the router and takes it off the list.
    world.preUpdate.push_back([router] { router->Route(); });
    return *router;
}

EventRouter* EventRouter::Find(const World& world) {
    for (const auto& [owner, router] : Routers()) {
        if (owner == &world) return router;
    }
    return nullptr;
}

EventRouter* EventRouter::Current() { return World::Exists() ? Find(World::Current()) : nullptr; }

bool EventRouter::IsPointerOverUi() {
    const EventRouter* router = Current();
    return router != nullptr && router->PointerOverUi();
}

UiRect* EventRouter::ElementUnderPointer() {
    const EventRouter* router = Current();
    return router != nullptr ? router->GetHovered() : nullptr;
}

const std::vector<Canvas*>& EventRouter::CanvasesBottomToTop() const {
    std::vector<Canvas*>& canvases = canvasScratch; // reused: routing allocates nothing once warm
    canvases.clear();
    // The active scene comes first and the stable sort keeps that order, so at equal sortingOrder
    // a persistent canvas ends up above one in the active scene. The result is the shared scratch
    // list, which the next call overwrites.
    for (const Scene* scene : {world.GetActiveScene(), &world.GetPersistentScene()}) {
        if (scene == nullptr) continue;
        for (const auto& root : scene->GetRoots()) CollectCanvases(*root, canvases);
    }
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return canvases;
}

UiRect* EventRouter::RaycastNode(const Node& node, const UiPlacement& parent, Vec2 point) {
    if (!node.IsActiveInHierarchy() || node.IsPendingDestroy()) return nullptr;
    if (node.GetComponent<Canvas>() != nullptr) return nullptr; // hit on its own, in its sorting order
    const UiPlacement placement = UiRect::Place(node, parent);
    // Children are tried before the node itself, last one first, since they are drawn over it. The
    // node's own box is not checked beforehand, so a child that sticks out of its parent can still
    // be hit.
    const auto& children = node.GetChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (UiRect* hit = RaycastNode(**it, placement, point)) return hit;
    }
    auto* ui = node.GetComponent<UiRect>();
    if (ui != nullptr && ui->raycastTarget && ui->IsEnabled() && UiRect::Hits(placement, point)) return ui;
    return nullptr;
}

UiRect* EventRouter::RaycastCanvas(const Canvas& canvas, Vec2 point) {
    const Node& root = canvas.Owner();
    const UiPlacement placement{canvas.GetRect(), {}};
    const auto& children = root.GetChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (UiRect* hit = RaycastNode(**it, placement, point)) return hit;
    }
    auto* ui = root.GetComponent<UiRect>();
    // The canvas node is tested against the whole canvas; the anchors, size and scale on its own
    // node play no part.
    if (ui != nullptr && ui->raycastTarget && ui->IsEnabled() && placement.rect.Contains(point)) return ui;
    return nullptr;
}

UiRect* EventRouter::Raycast(Vec2 screenPoint) const {
    const std::vector<Canvas*>& canvases = CanvasesBottomToTop();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        if (UiRect* hit = RaycastCanvas(**it, (*it)->ScreenToCanvas(screenPoint))) return hit;
    }
    return nullptr;
}

Node* EventRouter::PressTarget(UiRect* hit) {
    if (hit == nullptr) return nullptr;
    // Climbs from the hit element to the first node with an active down, up or click handler, so a
    // tap on a button's label reaches the button. The canvas node is checked too, and the climb
    // ends there. Enter and exit handlers alone do not make a node a target.
    for (Node* n = hit->GetNode(); n != nullptr; n = n->GetParent()) {
        if (HasHandler<PointerDownHandler>(*n) || HasHandler<PointerUpHandler>(*n) ||
            HasHandler<PointerClickHandler>(*n)) {
            return n;
        }
        if (n->GetComponent<Canvas>() != nullptr) break;
    }
    return nullptr;
}

PointerEventData EventRouter::MakeEvent(Vec2 position) const {
    // Built anew for each handler, so target and hit reflect what earlier handlers did.
    return {position, pressPosition, pressed.Get(), hovered.Get()};
}

void EventRouter::Press(Vec2 position) {
    pressPosition = position;
    pressed = PressTarget(hovered.Get());
    pressedInside = pressed.Get() != nullptr;
    if (!pressedInside) return;
    // Enter goes out before down, so a down handler already knows the pointer is on it. pressed is
    // read again for the second call because an enter handler may have destroyed the node.
    Send<PointerEnterHandler>(pressed.Get(), [&](auto& h) { h.OnPointerEnter(MakeEvent(position)); });
    Send<PointerDownHandler>(pressed.Get(), [&](auto& h) { h.OnPointerDown(MakeEvent(position)); });
}

void EventRouter::Hold(Vec2 position) {
    Node* target = pressed.Get();
    if (target == nullptr) return;
    // Compares press targets, not hit elements: sliding from a button's label to its background is
    // no exit. Events go out only when the answer changes.
    const bool inside = PressTarget(hovered.Get()) == target;
    if (inside == pressedInside) return;
    pressedInside = inside;
    if (inside) {
        Send<PointerEnterHandler>(target, [&](auto& h) { h.OnPointerEnter(MakeEvent(position)); });
    } else {
        Send<PointerExitHandler>(target, [&](auto& h) { h.OnPointerExit(MakeEvent(position)); });
    }
}

void EventRouter::Release(Vec2 position) {
    Node* target = pressed.Get();
    if (target == nullptr) return;
    const bool wasInside = pressedInside;
    // Settled before the up handlers run, as they may change the hierarchy. If the pointer slid
    // off and lifted in the same frame, inside is false and wasInside true: up and exit are sent,
    // but no click. Sliding back on and lifting in one frame gives up and click, without enter or
    // exit.
    const bool inside = PressTarget(hovered.Get()) == target;
    Send<PointerUpHandler>(target, [&](auto& h) { h.OnPointerUp(MakeEvent(position)); });
    if (inside) Send<PointerClickHandler>(pressed.Get(), [&](auto& h) { h.OnPointerClick(MakeEvent(position)); });
    // The pointer has lifted, so it is on nothing any more.
    if (wasInside) Send<PointerExitHandler>(pressed.Get(), [&](auto& h) { h.OnPointerExit(MakeEvent(position)); });
    // Cleared last, so that the events above still carry their target.
    pressed.Reset();
    pressedInside = false;
}

void EventRouter::Route() {
    const Input& input = world.GetInput();
    const Vec2 position = input.PointerPosition();
    const bool down = input.PointerDownThisFrame(), up = input.PointerUpThisFrame();
    // Nothing under a pointer that is not touching matters: presses, drags and lifts do.
    if (!down && !up && !input.PointerHeld() && !pointerWasHeld) {
        hovered = nullptr;
        pointerOverUi = false;
        return;
    }
    hovered = Raycast(position);
    // Kept apart from hovered, which can become null during the frame when a handler destroys the
    // element; this flag holds until the next Route.
    pointerOverUi = hovered.Get() != nullptr;
    if (down && up && pointerWasHeld) {
        // Lifted and pressed again within one frame: the lift ends the old press.
        Release(position);
        Press(position);
    } else {
        // A tap that starts and ends within one frame runs both steps: enter, down, up, click,
        // exit.
        if (down) Press(position);
        if (up) {
            Release(position);
        } else if (input.PointerHeld()) {
            Hold(position);
        }
    }
    pointerWasHeld = input.PointerHeld();
}

} // namespace engine
