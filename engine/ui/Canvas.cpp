/*
 * Derives one uniform scale from the screen size and uses it both to size the canvas and to
 * convert points. Nothing is cached: each call reads the screen size from Input, so a resize takes
 * effect at once. The two conversions undo each other as long as the screen size stays the same.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Input.h"

namespace engine {

Vec2 Canvas::ScreenSize() { return {float(Input::ScreenWidth()), float(Input::ScreenHeight())}; }

float Canvas::ScaleFactor() const { return ScaleFactorFor(ScreenSize()); }

float Canvas::ScaleFactorFor(Vec2 screen) const {
    // A minimised window or a zero reference has no meaningful scale; 1 keeps the maths finite.
    if (screen.x <= 0 || screen.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logWidth = std::log2(screen.x / referenceResolution.x);
    const float logHeight = std::log2(screen.y / referenceResolution.y);
    // A 1500x1334 screen on a 750x1334 reference gives logs 1 and 0, so a match of 0.5 scales by
    // 2^0.5, about 1.41.
    return std::exp2(Lerp(logWidth, logHeight, match));
}

Vec2 Canvas::CanvasSize() const { return CanvasSizeFor(ScreenSize()); }

Vec2 Canvas::CanvasSizeFor(Vec2 screen) const {
    if (screen.x <= 0 || screen.y <= 0) return referenceResolution;
    return screen / ScaleFactorFor(screen);
}

Vec2 Canvas::ScreenToCanvas(Vec2 p) const {
    const float scale = ScaleFactor();
    return {p.x / scale, (ScreenSize().y - p.y) / scale};
}

Vec2 Canvas::CanvasToScreen(Vec2 p) const {
    const float scale = ScaleFactor();
    return {p.x * scale, ScreenSize().y - p.y * scale};
}

Canvas* Canvas::Of(const Node& node) { return node.GetComponentInParent<Canvas>(); }

} // namespace engine
