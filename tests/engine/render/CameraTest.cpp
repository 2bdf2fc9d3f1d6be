/*
 * Checks Camera2D conversions between world, screen and clip space. World cameras put their
 * position at the screen centre with y up, and canvas cameras count from the bottom left. Screen y
 * runs down from the top in both.
 */
#include "engine/render/Camera2D.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST(Camera2D, WorldCameraPlacesKnownPointsOnScreen) {
    Camera2D camera = Camera2D::World(540, 960); // 5 units up from the centre: 96 pixels a unit
    ExpectNear(camera.WorldToScreen({0, 0}), {270, 480});
    ExpectNear(camera.WorldToScreen({0, 5}), {270, 0});
    // At 480 / 5 = 96 pixels a unit, -2.8125 * 96 = -270 reaches the left edge.
    ExpectNear(camera.WorldToScreen({-2.8125f, -5}), {0, 960});
    EXPECT_FLOAT_EQ(camera.PixelsPerUnit(), 96);
    ExpectNear(camera.ViewSize(), {5.625f, 10});

    camera.position = {1, 2};
    ExpectNear(camera.WorldToScreen({1, 2}), {270, 480});
    camera.rotation = 1.5707963f; // the camera turns anticlockwise, so the world's +x now points down the screen
    // The point is one unit right of the camera, so it lands 96 pixels below the centre: 480 + 96
    // = 576.
    ExpectNear(camera.WorldToScreen({2, 2}), {270, 576});
}

TEST(Camera2D, CanvasCameraCountsFromTheBottomLeft) {
    const Camera2D canvas = Camera2D::Canvas(1080, 1920, 2);
    ExpectNear(canvas.WorldToScreen({0, 0}), {0, 1920});
    // At two pixels a unit, (540, 960) is the top right corner of 1080x1920.
    ExpectNear(canvas.WorldToScreen({540, 960}), {1080, 0});
    ExpectNear(canvas.ScreenToWorld({540, 960}), {270, 480});
}

TEST(Camera2D, ScreenToWorldUndoesWorldToScreen) {
    Camera2D moved = Camera2D::World(540, 960, 7.5f);
    moved.position = {-3, 12.5f};
    Camera2D turned = Camera2D::World(800, 600, 3);
    turned.position = {0.5f, -0.25f};
    turned.rotation = 0.7f;
    Camera2D canvas = Camera2D::Canvas(540, 960, 0.5f);
    canvas.position = {10, 20};
    for (const Camera2D& camera : {Camera2D::World(540, 960), moved, turned, canvas}) {
        // The last point lies outside the screen; conversion must not clamp it.
        for (Vec2 screen : {Vec2{0, 0}, Vec2{539, 959}, Vec2{100.5f, 700.25f}, Vec2{-40, 1200}}) {
            ExpectNear(camera.WorldToScreen(camera.ScreenToWorld(screen)), screen, 2e-3f);
        }
    }
}

TEST(Camera2D, ViewProjectionMapsTheViewEdgesToClipSpace) {
    Camera2D camera = Camera2D::World(540, 960, 5);
    camera.position = {3, -1};
    const Affine2 clip = camera.ViewProjection();
    ExpectNear(clip.Apply({3, -1}), {0, 0});
    // Half the width is 5 * 540 / 960 = 2.8125 and half the height is 5, so this is the top right
    // corner of the view.
    ExpectNear(clip.Apply({3 + 2.8125f, 4}), {1, 1});
    ExpectNear(clip.Apply({3 - 2.8125f, -6}), {-1, -1});
}

} // namespace
} // namespace engine::test
