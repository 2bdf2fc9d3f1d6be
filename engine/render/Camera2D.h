#pragma once
#include "engine/render/Affine2.h"
#include "engine/render/Vec2.h"

namespace engine {

// An orthographic 2D camera. World mode: y up, `orthographicSize` is half the view height in world units,
// `position` is the view centre. Canvas mode (UI): one canvas unit is `canvasScale` pixels, (0,0) at the
// viewport's bottom-left, y up, `position` scrolls. Screen coordinates are pixels from the top-left, y down.
struct Camera2D {
    enum class Mode { World, Canvas };

    Mode mode = Mode::World;
    Vec2 position{0, 0};
    float rotation = 0; // radians, counter-clockwise; world mode only
    float orthographicSize = 5;
    float canvasScale = 1;
    int viewportX = 0; // where the viewport starts on screen, pixels from the bottom-left
    int viewportY = 0;
    int viewportWidth = 540;
    int viewportHeight = 960;

    static Camera2D World(int viewportWidth, int viewportHeight, float orthographicSize = 5);
    static Camera2D Canvas(int viewportWidth, int viewportHeight, float canvasScale);

    float PixelsPerUnit() const;
    // Visible extent in world (or canvas) units.
    Vec2 ViewSize() const;

    Affine2 WorldToPixels() const; // pixels from the bottom-left, y up
    Affine2 ViewProjection() const; // world to clip space
    Vec2 WorldToScreen(Vec2 world) const;
    Vec2 ScreenToWorld(Vec2 screen) const;
};

} // namespace engine
