#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventRouter.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiRect.h"

using namespace engine;
using Journal = std::vector<std::string>;

namespace {

// Writes every pointer event it gets as "label.event".
struct Recorder : Behaviour<Recorder>,
                  PointerDownHandler,
                  PointerUpHandler,
                  PointerClickHandler,
                  PointerEnterHandler,
                  PointerExitHandler {
    Journal* journal = nullptr;
    std::string label;
    PointerEventData last;

    void Note(const char* what, const PointerEventData& e) {
        last = e;
        journal->push_back(label + "." + what);
    }
    void OnPointerDown(const PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(const PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(const PointerEventData& e) override { Note("click", e); }
    void OnPointerEnter(const PointerEventData& e) override { Note("enter", e); }
    void OnPointerExit(const PointerEventData& e) override { Note("exit", e); }
};

// A phone-sized screen, so canvas units and pixels differ (1.44 pixels a unit, y flipped).
struct RouterTest : testing::Test {
    World world;
    Canvas* canvas = nullptr;
    Journal journal;

    void SetUp() override {
        world.GetInput().SetScreenSize(1080, 1920);
        canvas = world.CreateNode("canvas")->AddComponent<Canvas>();
        EventRouter::Install(world);
    }

    // A raycast-target box centred on `centre` of its parent's box (bottom-left anchored).
    Node* Box(const char* name, Vec2 centre, Vec2 size, Node* parent = nullptr) {
        Node* node = world.CreateNode(name, parent != nullptr ? parent : &canvas->Owner());
        auto* rect = node->AddComponent<UiRect>();
        rect->SetAnchors({0, 0}, {0, 0});
        rect->anchoredPosition = centre;
        rect->sizeDelta = size;
        rect->raycastTarget = true;
        return node;
    }
    Recorder* Listen(Node* node, const char* label) {
        auto* r = node->AddComponent<Recorder>();
        r->journal = &journal;
        r->label = label;
        return r;
    }
    Button* MakeButton(Node* node, int* clicks) {
        auto* button = node->AddComponent<Button>();
        button->onClick = [clicks] { ++*clicks; };
        return button;
    }

    Vec2 Screen(Vec2 canvasPoint) const { return canvas->CanvasToScreen(canvasPoint); }
    void Down(Vec2 p) {
        world.GetInput().PushPointerDown(Screen(p));
        world.Step(1 / 60.f);
    }
    void Move(Vec2 p) {
        world.GetInput().PushPointerMove(Screen(p));
        world.Step(1 / 60.f);
    }
    void Up(Vec2 p) {
        world.GetInput().PushPointerUp(Screen(p));
        world.Step(1 / 60.f);
    }
    void Tap(Vec2 p) {
        Down(p);
        Up(p);
    }
    Journal Take() {
        Journal taken;
        taken.swap(journal);
        return taken;
    }
};

Journal FullClick(const char* label) {
    const std::string l = label;
    return {l + ".enter", l + ".down", l + ".up", l + ".click", l + ".exit"};
}

} // namespace

TEST_F(RouterTest, TopmostOfOverlappingElementsGetsTheClick) {
    Node* a = Box("a", {300, 600}, {200, 200});
    Node* inner = Box("inner", {110, 100}, {100, 100}, a); // canvas x 260..360, half of it under b
    Node* b = Box("b", {400, 600}, {200, 200});
    Listen(a, "a");
    Listen(inner, "inner");
    Listen(b, "b");

    Tap({350, 600}); // a, inner and b all cover it: b comes last in depth-first order
    EXPECT_EQ(Take(), FullClick("b"));
    Tap({280, 600}); // inner with a under it: the child is drawn over its parent
    EXPECT_EQ(Take(), FullClick("inner"));
    Tap({210, 600});
    EXPECT_EQ(Take(), FullClick("a"));

    b->SetSiblingIndex(0);
    Tap({350, 600});
    EXPECT_EQ(Take(), FullClick("inner"));

    // Installing again hands back the same router: events are not doubled.
    EXPECT_EQ(&EventRouter::Install(world), EventRouter::Find(world));
    Tap({450, 600});
    EXPECT_EQ(Take(), FullClick("b"));
}

TEST_F(RouterTest, ClickNeedsDownAndUpOnTheSameElement) {
    Listen(Box("a", {200, 600}, {100, 100}), "a");
    Listen(Box("b", {500, 600}, {100, 100}), "b");

    Down({200, 600});
    Move({500, 600});
    Up({500, 600});
    EXPECT_EQ(Take(), (Journal{"a.enter", "a.down", "a.exit", "a.up"}));

    // Pressed on nothing, released on b: b hears nothing.
    Down({350, 600});
    Move({500, 600});
    Up({500, 600});
    EXPECT_EQ(Take(), Journal{});
}

TEST_F(RouterTest, DraggingOffExitsAndCancelsTheClick) {
    Node* node = Box("play", {375, 400}, {300, 120});
    Recorder* recorder = Listen(node, "play");
    int clicks = 0;
    Button* button = MakeButton(node, &clicks);

    Down({375, 400});
    EXPECT_TRUE(button->IsPressed());
    Move({375, 600});
    EXPECT_FALSE(button->IsPressed());
    Move({400, 420});
    EXPECT_TRUE(button->IsPressed());
    Move({100, 400});
    Up({100, 400});
    EXPECT_EQ(Take(), (Journal{"play.enter", "play.down", "play.exit", "play.enter", "play.exit", "play.up"}));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(recorder->last.pressPosition, Screen({375, 400}));
    EXPECT_EQ(recorder->last.position, Screen({100, 400}));

    // Back on it before the lift, it clicks.
    Down({375, 400});
    Move({375, 700});
    Move({300, 380});
    Up({300, 380});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(Take(), (Journal{"play.enter", "play.down", "play.exit", "play.enter", "play.up", "play.click",
                               "play.exit"}));
}

TEST_F(RouterTest, InactiveElementsAreIgnored) {
    Listen(Box("under", {375, 667}, {300, 300}), "under");
    Node* group = world.CreateNode("group", &canvas->Owner()); // plain node: fills the canvas
    Node* over = Box("over", {375, 667}, {300, 300}, group);
    Listen(over, "over");

    over->SetActive(false);
    Tap({375, 667});
    EXPECT_EQ(Take(), FullClick("under"));

    over->SetActive(true);
    group->SetActive(false);
    Tap({375, 667});
    EXPECT_EQ(Take(), FullClick("under"));

    // Hidden while held: it hears nothing more, and nothing under it is clicked either.
    group->SetActive(true);
    Down({375, 667});
    over->SetActive(false);
    Up({375, 667});
    EXPECT_EQ(Take(), (Journal{"over.enter", "over.down"}));
    EXPECT_EQ(EventRouter::Current()->GetPressed(), nullptr);
}

TEST_F(RouterTest, RaycastTargetWithoutHandlerBlocksWhatIsUnder) {
    int clicks = 0;
    Node* buttonNode = Box("button", {375, 300}, {300, 100});
    MakeButton(buttonNode, &clicks);
    Node* panel = Box("panel", {375, 400}, {750, 400}); // a later sibling over the button

    Tap({375, 300});
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(EventRouter::IsPointerOverUi());
    EXPECT_EQ(EventRouter::ElementUnderPointer(), panel->GetComponent<UiRect>());

    panel->GetComponent<UiRect>()->raycastTarget = false;
    Tap({375, 300});
    EXPECT_EQ(clicks, 1);

    // An image inside the button presses the button.
    Box("icon", {50, 50}, {60, 60}, buttonNode);
    Tap({375 - 150 + 50, 300 - 50 + 50});
    EXPECT_EQ(clicks, 2);

    // A button switched off still swallows the tap.
    int underClicks = 0;
    MakeButton(Box("under", {375, 900}, {200, 200}), &underClicks);
    Node* off = Box("off", {375, 900}, {200, 200});
    MakeButton(off, &clicks)->interactable = false;
    Tap({375, 900});
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(underClicks, 0);

    Move({20, 1300});
    EXPECT_FALSE(EventRouter::IsPointerOverUi());
    EXPECT_EQ(EventRouter::ElementUnderPointer(), nullptr);
}

TEST_F(RouterTest, HigherSortingOrderCanvasWins) {
    // The fixture's canvas came first; this one is met later in the scene.
    auto* later = world.CreateNode("later")->AddComponent<Canvas>();
    Listen(Box("first", {375, 667}, {400, 400}), "first");
    Node* second = world.CreateNode("second", &later->Owner());
    auto* rect = second->AddComponent<UiRect>();
    rect->sizeDelta = {400, 400};
    rect->raycastTarget = true;
    Listen(second, "second");

    canvas->sortingOrder = 5;
    Tap({375, 667});
    EXPECT_EQ(Take(), FullClick("first"));

    canvas->sortingOrder = -1;
    Tap({375, 667});
    EXPECT_EQ(Take(), FullClick("second"));

    canvas->sortingOrder = 0; // a tie: the later canvas is on top
    Tap({375, 667});
    EXPECT_EQ(Take(), FullClick("second"));

    later->SetEnabled(false);
    Tap({375, 667});
    EXPECT_EQ(Take(), FullClick("first"));
}

TEST_F(RouterTest, ScaledButtonIsHitAtItsShownSize) {
    struct Case {
        const char* name;
        float scale, parentScale, rotation;
        Vec2 pivot;
        Vec2 offset; // from the pivot, in canvas units
        bool hit;
    };
    // A 200 x 100 button whose pivot is at the canvas centre.
    const Case cases[] = {
        {"unscaled, near the edge", 1, 1, 0, {0.5f, 0.5f}, {95, 0}, true},
        {"pressed look 0.9, outside", 0.9f, 1, 0, {0.5f, 0.5f}, {95, 0}, false},
        {"pressed look 0.9, inside", 0.9f, 1, 0, {0.5f, 0.5f}, {85, 40}, true},
        {"pressed look 0.9, above", 0.9f, 1, 0, {0.5f, 0.5f}, {0, 47}, false},
        {"half, pivot left, inside", 0.5f, 1, 0, {0, 0.5f}, {90, 0}, true},
        {"half, pivot left, past the right", 0.5f, 1, 0, {0, 0.5f}, {110, 0}, false},
        {"half, pivot left, left of pivot", 0.5f, 1, 0, {0, 0.5f}, {-5, 0}, false},
        {"parent halved", 1, 0.5f, 0, {0.5f, 0.5f}, {60, 0}, false},
        {"parent halved, inside", 1, 0.5f, 0, {0.5f, 0.5f}, {40, 0}, true},
        {"turned a quarter, along", 1, 1, 90, {0.5f, 0.5f}, {0, 90}, true},
        {"turned a quarter, across", 1, 1, 90, {0.5f, 0.5f}, {90, 0}, false},
        {"scaled to nothing", 0, 1, 0, {0.5f, 0.5f}, {0, 0}, false},
    };
    Node* group = world.CreateNode("group", &canvas->Owner()); // fills the canvas, pivot at its centre
    const Vec2 centre = canvas->CanvasSize() / 2;
    Node* node = Box("button", centre, {200, 100}, group);
    int clicks = 0;
    MakeButton(node, &clicks);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        node->GetComponent<UiRect>()->pivot = c.pivot;
        node->localScale = {c.scale, c.scale, 1};
        node->localRotation = c.rotation;
        group->localScale = {c.parentScale, c.parentScale, 1};
        clicks = 0;
        Tap(centre + c.offset);
        EXPECT_EQ(clicks, c.hit ? 1 : 0);
    }
}

TEST_F(RouterTest, ClickThatClosesItsOwnMenuEndsThePress) {
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "hidden");
        Node* menu = world.CreateNode("menu", &canvas->Owner());
        Node* close = Box("close", {375, 667}, {200, 100}, menu);
        close->AddComponent<Button>()->onClick = [this, menu, destroy] {
            if (destroy) {
                world.DestroyImmediate(menu);
            } else {
                menu->SetActive(false);
            }
        };
        Listen(close, "close"); // after the button: it must not hear the click nor the exit
        Tap({375, 667});
        EXPECT_EQ(Take(), (Journal{"close.enter", "close.down", "close.up"}));
        EXPECT_EQ(EventRouter::Current()->GetPressed(), nullptr);
        EXPECT_TRUE(EventRouter::IsPointerOverUi()) << "the closing tap is not the game's";
        world.Step(1 / 60.f);
        EXPECT_FALSE(EventRouter::IsPointerOverUi());
        Tap({375, 667});
        EXPECT_EQ(Take(), Journal{});
        if (!destroy) world.DestroyImmediate(menu);
    }
}

TEST_F(RouterTest, LiftAndNewPressInOneFrameAreKeptApart) {
    Listen(Box("a", {200, 600}, {100, 100}), "a");
    Listen(Box("b", {500, 600}, {100, 100}), "b");
    Down({200, 600});
    // Two quick taps: the lift on a and the press on b land in the same frame.
    world.GetInput().PushPointerUp(Screen({200, 600}));
    world.GetInput().PushPointerDown(Screen({500, 600}));
    world.Step(1 / 60.f);
    Up({500, 600});
    // Input keeps only the last position, so a's lift is judged where b was pressed.
    EXPECT_EQ(Take(), (Journal{"a.enter", "a.down", "a.up", "a.exit", "b.enter", "b.down", "b.up", "b.click",
                               "b.exit"}));
}
