#pragma once
#include <optional>

#include "engine/core/Vec.h"

namespace engine {

// A rectangle in drawable pixels, top-left origin. GL wants the bottom edge:
// glViewport(x, drawableHeight - y - height, width, height).
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

// The part of the drawable the game uses. The game is laid out for portrait 9:16: a window
// wider than that gets bars left and right; a taller one is used whole, so long phones show
// more above and below instead of bars.
class GameViewport {
public:
    static constexpr int kRatioWidth = 9;
    static constexpr int kRatioHeight = 16;

    static PixelRect Fit(int drawableWidth, int drawableHeight);

    // Drawable pixels to game pixels (top-left of the game area is 0,0); nullopt in a bar.
    static std::optional<Vec2> ToGame(const PixelRect& viewport, Vec2 drawablePixels);
    // Same, but a point outside is pulled to the nearest edge: a drag that leaves the game
    // area still ends somewhere inside it.
    static Vec2 ToGameClamped(const PixelRect& viewport, Vec2 drawablePixels);
};

} // namespace engine
