/*
 * Finds the largest centred game area for a drawable size and maps drawable points into it. The
 * two mappings differ outside the area: one rejects the point, the other pulls it in.
 */
#include "engine/platform/GameViewport.h"

#include <algorithm>
#include <cstdint>

namespace engine {

PixelRect GameViewport::Fit(int drawableWidth, int drawableHeight) {
    const int w = std::max(drawableWidth, 0);
    const int h = std::max(drawableHeight, 0);
    // Integer cross-multiplication keeps exact 9:16 sizes free of rounding.
    if (int64_t(w) * kRatioHeight <= int64_t(h) * kRatioWidth) return {0, 0, w, h};
    // Adding half the divisor rounds to nearest: 1920x1080 gives (9720 + 8) / 16 = 608 wide, with
    // x = 656.
    const int width = int((int64_t(h) * kRatioWidth + kRatioHeight / 2) / kRatioHeight);
    return {(w - width) / 2, 0, width, h};
}

std::optional<Vec2> GameViewport::ToGame(const PixelRect& viewport, Vec2 p) {
    const Vec2 local{p.x - float(viewport.x), p.y - float(viewport.y)};
    if (local.x < 0 || local.y < 0 || local.x >= float(viewport.width) || local.y >= float(viewport.height)) {
        return std::nullopt;
    }
    return local;
}

Vec2 GameViewport::ToGameClamped(const PixelRect& viewport, Vec2 p) {
    // The last pixel is width - 1; the floor of 0 keeps the clamp bounds ordered for an empty
    // area.
    const float maxX = std::max(float(viewport.width) - 1, 0.0f);
    const float maxY = std::max(float(viewport.height) - 1, 0.0f);
    return {std::clamp(p.x - float(viewport.x), 0.0f, maxX), std::clamp(p.y - float(viewport.y), 0.0f, maxY)};
}

} // namespace engine
