#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"

using namespace engine;

namespace {
void ExpectRect(const CanvasRect& r, const CanvasRect& want) {
    EXPECT_NEAR(r.x, want.x, 1e-3f);
    EXPECT_NEAR(r.y, want.y, 1e-3f);
    EXPECT_NEAR(r.width, want.width, 1e-3f);
    EXPECT_NEAR(r.height, want.height, 1e-3f);
}

// A 750 x 1334 canvas exactly (screen pixels equal canvas units).
struct UiRectTest : testing::Test {
    World world;
    Node* canvasNode = nullptr;
    void SetUp() override {
        world.GetInput().SetScreenSize(750, 1334);
        canvasNode = world.CreateNode("canvas");
        canvasNode->AddComponent<Canvas>();
    }
};
} // namespace

TEST_F(UiRectTest, AnchoringTable) {
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        CanvasRect want;
    };
    const Case cases[] = {
        {"centre point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {275, 617, 200, 100}},
        {"top centre, pivot top", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -40}, {200, 80}, {275, 1214, 200, 80}},
        {"bottom-right, pivot bottom-right", {1, 0}, {1, 0}, {1, 0}, {-10, 20}, {50, 60}, {690, 20, 50, 60}},
        {"left edge, pivot left", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {30, 0}, {100, 40}, {30, 647, 100, 40}},
        {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 750, 1334}},
        {"horizontal stretch band", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-40, 120}, {20, 1204, 710, 120}},
    };
    Node* node = world.CreateNode("element", canvasNode);
    auto* rect = node->AddComponent<UiRect>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rect->SetAnchors(c.anchorMin, c.anchorMax);
        rect->pivot = c.pivot;
        rect->anchoredPosition = c.anchoredPosition;
        rect->sizeDelta = c.sizeDelta;
        ExpectRect(rect->GetRect(), c.want);
    }
}

TEST_F(UiRectTest, StretchWithOffsets) {
    auto* rect = world.CreateNode("content", canvasNode)->AddComponent<UiRect>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->pivot = {0.3f, 0.8f}; // the pivot must not move a stretched box set by offsets
    rect->SetOffsetMin({0, 250});
    rect->SetOffsetMax({0, -100});
    ExpectRect(rect->GetRect(), {0, 250, 750, 984});
    EXPECT_NEAR(rect->GetOffsetMin().y, 250, 1e-3f);
    EXPECT_NEAR(rect->GetOffsetMax().y, -100, 1e-3f);
    EXPECT_NEAR(rect->sizeDelta.y, -350, 1e-3f);

    // Offsets set one after the other keep each other.
    rect->SetOffsetMin({15, 250});
    rect->SetOffsetMax({-25, -100});
    ExpectRect(rect->GetRect(), {15, 250, 710, 984});
}

TEST_F(UiRectTest, NestingFollowsTheParentBoxAndSkipsPlainNodes) {
    auto* bar = world.CreateNode("bar", canvasNode)->AddComponent<UiRect>();
    bar->SetAnchors({0.5f, 1}, {0.5f, 1});
    bar->pivot = {0.5f, 1};
    bar->anchoredPosition = {0, -40};
    bar->sizeDelta = {200, 80};
    Node* group = world.CreateNode("group", &bar->Owner()); // no UiRect: fills the bar
    auto* icon = world.CreateNode("icon", group)->AddComponent<UiRect>();
    icon->SetAnchors({1, 0}, {1, 0});
    icon->pivot = {1, 0};
    icon->anchoredPosition = {-10, 10};
    icon->sizeDelta = {50, 50};
    ExpectRect(icon->GetRect(), {415, 1224, 50, 50});

    // The canvas follows the screen: a taller phone makes the canvas taller, and the bar stays on top.
    world.GetInput().SetScreenSize(1080, 2340);
    ExpectRect(bar->GetRect(), {275, 1625 - 120, 200, 80});
    // On the canvas node itself, a UiRect is the whole canvas.
    ExpectRect(canvasNode->AddComponent<UiRect>()->GetRect(), {0, 0, 750, 1625});
}

TEST_F(UiRectTest, ScaleAndRotationTurnTheShownBoxAboutThePivot) {
    auto* rect = world.CreateNode("button", canvasNode)->AddComponent<UiRect>();
    rect->sizeDelta = {200, 100};
    rect->pivot = {0, 0.5f};
    rect->Owner().localScale = {0.5f, 0.5f, 1};
    ExpectRect(rect->GetRect(), {375, 617, 200, 100}); // layout itself is untouched
    auto corners = rect->GetCanvasCorners();
    EXPECT_NEAR(corners[0].x, 375, 1e-3f);
    EXPECT_NEAR(corners[0].y, 642, 1e-3f);
    EXPECT_NEAR(corners[2].x, 475, 1e-3f);
    EXPECT_NEAR(corners[2].y, 692, 1e-3f);

    rect->Owner().localScale = {1, 1, 1};
    rect->Owner().localRotation = 90; // counter-clockwise about the left-middle pivot (375, 667)
    corners = rect->GetCanvasCorners();
    EXPECT_NEAR(corners[1].x, 425, 1e-3f); // the bottom-right corner swings up above the pivot
    EXPECT_NEAR(corners[1].y, 867, 1e-3f);
    EXPECT_TRUE(rect->ContainsCanvasPoint({400, 800}));
    EXPECT_FALSE(rect->ContainsCanvasPoint({500, 667}));
    // Screen y runs down: canvas (400, 800) is screen (400, 534).
    EXPECT_TRUE(rect->ContainsScreenPoint({400, 534}));
}
