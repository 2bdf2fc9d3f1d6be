#pragma once
#include "engine/core/Vec.h"

namespace engine {

// An axis-aligned rectangle in canvas units, origin at the canvas's bottom-left, y up.
struct CanvasRect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Vec2 Min() const { return {x, y}; }
    constexpr Vec2 Max() const { return {x + width, y + height}; }
    constexpr Vec2 Size() const { return {width, height}; }
    constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Empty or inverted rectangles contain nothing.
    constexpr bool Contains(Vec2 p) const {
        return width > 0 && height > 0 && p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    constexpr bool operator==(const CanvasRect&) const = default;
};

} // namespace engine
