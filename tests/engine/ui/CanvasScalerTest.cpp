/*
 * Checks how a Canvas derives its scale and size from the screen size held by the world's input,
 * measured against a 750 by 1334 reference. It also checks the conversion between screen pixels
 * and canvas units in both directions.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"

using namespace engine;

namespace {
// A match of 0 scales by width and 1 by height: 1080 / 750 = 1.44 makes the canvas 1920 / 1.44 =
// 1333.333 units high.
struct ScalerCase {
    int screenWidth, screenHeight;
    float match;
    float scale;
    Vec2 canvasSize;
};
} // namespace

TEST(CanvasScaler, ScaleAndCanvasSizeFollowTheScreen) {
    const ScalerCase cases[] = {
        {1080, 1920, 0, 1.44f, {750, 1333.333f}},
        {1080, 1920, 1, 1920.0f / 1334, {750.375f, 1334}},
        {1080, 2340, 0, 1.44f, {750, 1625}},
        {1080, 2340, 1, 2340.0f / 1334, {615.692f, 1334}},
        {1536, 2048, 0, 2.048f, {750, 1000}},
        {1536, 2048, 1, 2048.0f / 1334, {1000.5f, 1334}},
        // Halfway blends the two ratios geometrically, not arithmetically.
        {1536, 2048, 0.5f, std::sqrt(2.048f * 2048.0f / 1334), {866.25f, 1155.0f}},
        {750, 1334, 0.3f, 1, {750, 1334}},
        // Out of range match is held to the ends.
        {1080, 2340, 7, 2340.0f / 1334, {615.692f, 1334}},
    };
    World world;
    auto* canvas = world.CreateNode("canvas")->AddComponent<Canvas>();
    for (const ScalerCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screenWidth << "x" << c.screenHeight << " match " << c.match);
        // One canvas serves all cases, so its results must follow each new screen size and match
        // value.
        world.GetInput().SetScreenSize(c.screenWidth, c.screenHeight);
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f);
        EXPECT_NEAR(canvas->CanvasSize().x, c.canvasSize.x, 0.05f);
        EXPECT_NEAR(canvas->CanvasSize().y, c.canvasSize.y, 0.05f);
    }
}

TEST(CanvasScaler, ScreenPixelsAreTopDownCanvasUnitsBottomUp) {
    World world;
    world.GetInput().SetScreenSize(1080, 1920);
    auto* canvas = world.CreateNode("canvas")->AddComponent<Canvas>();
    const Vec2 bottomLeft = canvas->CanvasToScreen({0, 0});
    EXPECT_NEAR(bottomLeft.x, 0, 1e-3f);
    EXPECT_NEAR(bottomLeft.y, 1920, 1e-3f);
    const Vec2 topRight = canvas->CanvasToScreen(canvas->CanvasSize());
    EXPECT_NEAR(topRight.x, 1080, 1e-3f);
    EXPECT_NEAR(topRight.y, 0, 1e-3f);
    // 480 pixels from the top is 1440 from the bottom, and 1440 / 1.44 = 1000 units.
    const Vec2 p = canvas->ScreenToCanvas({540, 480});
    EXPECT_NEAR(p.x, 375, 1e-3f);
    EXPECT_NEAR(p.y, 1440 / 1.44f, 1e-3f);
}

TEST(CanvasScaler, ZeroSizedScreenKeepsFiniteValues) {
    World world;
    world.GetInput().SetScreenSize(0, 0);
    auto* canvas = world.CreateNode("canvas")->AddComponent<Canvas>();
    // A scale of 0 would make the canvas size a division by zero, so scale 1 and the reference
    // size are expected.
    EXPECT_EQ(canvas->ScaleFactor(), 1);
    EXPECT_EQ(canvas->CanvasSize(), Vec2(750, 1334));
}
