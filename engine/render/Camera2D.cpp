/*
 * Turns a camera's position, zoom and rotation into affine maps. WorldToPixels is the base:
 * ViewProjection rescales its result to clip space, and the two screen conversions add the flip
 * between y up and y down.
 */
#include "engine/render/Camera2D.h"

namespace engine {

Camera2D Camera2D::World(int viewportWidth, int viewportHeight, float orthographicSize) {
    Camera2D camera;
    camera.viewportWidth = viewportWidth;
    camera.viewportHeight = viewportHeight;
    camera.orthographicSize = orthographicSize;
    return camera;
}

Camera2D Camera2D::Canvas(int viewportWidth, int viewportHeight, float canvasScale) {
    Camera2D camera;
    camera.mode = Mode::Canvas;
    camera.viewportWidth = viewportWidth;
    camera.viewportHeight = viewportHeight;
    camera.canvasScale = canvasScale;
    return camera;
}

float Camera2D::PixelsPerUnit() const {
    if (mode == Mode::Canvas) return canvasScale;
    // With a height of 960 pixels and a size of 5 this gives 960 / 10 = 96. A size of zero or less
    // gives 1 instead of dividing by zero.
    return orthographicSize > 0 ? static_cast<float>(viewportHeight) / (2.0f * orthographicSize) : 1.0f;
}

Vec2 Camera2D::ViewSize() const {
    const float ppu = PixelsPerUnit();
    return {static_cast<float>(viewportWidth) / ppu, static_cast<float>(viewportHeight) / ppu};
}

Affine2 Camera2D::WorldToPixels() const {
    const float ppu = PixelsPerUnit();
    if (mode == Mode::Canvas) return Affine2::Scale({ppu, ppu}) * Affine2::Translation(-position);
    const Vec2 centre{viewportWidth * 0.5f, viewportHeight * 0.5f};
    // The rightmost factor applies first: move the camera to the origin, turn the world against
    // it, scale, then shift the origin to the viewport's middle.
    return Affine2::Translation(centre) * Affine2::Scale({ppu, ppu}) * Affine2::Rotation(-rotation) *
           Affine2::Translation(-position);
}

Affine2 Camera2D::ViewProjection() const {
    // An empty viewport counts as one pixel so the divisions below stay finite.
    const float w = viewportWidth > 0 ? static_cast<float>(viewportWidth) : 1.0f;
    const float h = viewportHeight > 0 ? static_cast<float>(viewportHeight) : 1.0f;
    const Affine2 pixelsToClip{2.0f / w, 0, 0, 2.0f / h, -1, -1};
    return pixelsToClip * WorldToPixels();
}

Vec2 Camera2D::WorldToScreen(Vec2 world) const {
    const Vec2 pixels = WorldToPixels().Apply(world);
    return {pixels.x, static_cast<float>(viewportHeight) - pixels.y};
}

Vec2 Camera2D::ScreenToWorld(Vec2 screen) const {
    const Vec2 pixels{screen.x, static_cast<float>(viewportHeight) - screen.y};
    return WorldToPixels().Inverse().Apply(pixels);
}

} // namespace engine
