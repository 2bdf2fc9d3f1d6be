/*
 * Checks two UI components through a real engine world. The margins test activates a canvas and
 * reads the offsets and width/height match straight afterwards, with no frame stepped, so
 * activation alone must apply them. The button test steps frames of 1/60 s and feeds pointer
 * events through the router, comparing the scale after each stage.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventRouter.h"
#include "engine/ui/UiRect.h"
#include "game/level/ScalingButton.h"
#include "game/level/UI.h"

using namespace game;

TEST(UI, TallScreensMatchWidthAndMoveTheMargins) {
    struct Case {
        int width, height;
        float top, bottom, match;
    };
    const Case cases[] = {{1080, 2340, -100, 250, 0}, {1080, 1920, 0, 170, 1}};
    for (const Case& c : cases) {
        engine::World world;
        world.GetInput().SetScreenSize(c.width, c.height);
        engine::Node* canvasNode = world.CreateNode("Canvas");
        // Staying inactive until the end lets uiMargins be assigned before activation runs the
        // layout.
        canvasNode->SetActive(false); // put together first, as a scene is
        auto* canvas = canvasNode->AddComponent<engine::Canvas>();
        // Starts at 1, so the tall screen has to change it to 0 while the 1080x1920 screen has to
        // end at 1.
        canvas->matchWidthOrHeight = 1;
        engine::Node* margins = world.CreateNode("UiMargins", canvasNode);
        auto* rect = margins->AddComponent<engine::UiRect>();
        rect->SetAnchors({0, 0}, {1, 1});
        canvasNode->AddComponent<UI>()->uiMargins = margins;
        canvasNode->SetActive(true);
        EXPECT_FLOAT_EQ(rect->GetOffsetMax().y, c.top) << c.height;
        EXPECT_FLOAT_EQ(rect->GetOffsetMin().y, c.bottom) << c.height;
        EXPECT_FLOAT_EQ(canvas->matchWidthOrHeight, c.match) << c.height;
    }
}

TEST(ScalingButton, OneFrameTapShrinksByOneFrameTimeThenGrowsBack) {
    engine::World world;
    engine::EventRouter::Install(world);
    world.GetInput().SetScreenSize(750, 1334);
    engine::Node* canvas = world.CreateNode("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::Node* node = world.CreateNode("Play", canvas);
    // A starting scale other than 1 shows that the shrink is relative: one frame gives 2 * (1 -
    // 1/60), about 1.967, and the 90 % limit gives 1.8.
    node->localScale = {2, 2, 1};
    auto* rect = node->AddComponent<engine::UiRect>();
    rect->sizeDelta = {200, 100};
    rect->raycastTarget = true;
    auto* button = node->AddComponent<ScalingButton>();
    const float dt = 1 / 60.0f;
    world.Step(dt);

    world.GetInput().PushPointerDown({375, 667});
    world.Step(dt);
    EXPECT_TRUE(button->pointerDown);
    EXPECT_NEAR(node->localScale.x, 2 * (1 - dt), 1e-5f);
    world.GetInput().PushPointerUp({375, 667});
    world.Step(dt);
    EXPECT_FALSE(button->pointerDown);
    EXPECT_NEAR(node->localScale.x, 2.0f, 1e-5f);
    world.Step(dt);
    EXPECT_FLOAT_EQ(node->localScale.x, 2.0f);

    // Held: down to 90 % within 0.1 s, and no further.
    world.GetInput().PushPointerDown({375, 667});
    // 20 frames are a third of a second, over three times the 0.1 s the shrink needs, so an
    // unbounded shrink would show.
    for (int i = 0; i < 20; ++i) world.Step(dt);
    EXPECT_NEAR(node->localScale.x, 1.8f, 1e-4f);
}
