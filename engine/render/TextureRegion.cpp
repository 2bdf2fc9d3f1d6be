/*
 * Builds sprite regions by turning pixel rectangles into UV fractions of their texture. Whole is
 * Pixels over the full size.
 */
#include "engine/render/TextureRegion.h"

#include "engine/render/Texture.h"

namespace engine {

TextureRegion TextureRegion::Whole(const Texture& texture, float pixelsPerUnit, Vec2 pivot) {
    return Pixels(texture, 0, 0, static_cast<float>(texture.Width()), static_cast<float>(texture.Height()),
                  pixelsPerUnit, pivot);
}

TextureRegion TextureRegion::Pixels(const Texture& texture, float x, float y, float w, float h,
                                    float pixelsPerUnit, Vec2 pivot) {
    TextureRegion region;
    region.texture = texture.Id();
    // An invalid texture has zero size; dividing by 1 instead keeps the UVs finite.
    const float tw = texture.Width() > 0 ? static_cast<float>(texture.Width()) : 1.0f;
    const float th = texture.Height() > 0 ? static_cast<float>(texture.Height()) : 1.0f;
    // In a 256-pixel-wide texture, x = 64 and w = 32 give u from 0.25 to 0.375.
    region.uvMin = {x / tw, y / th};
    region.uvMax = {(x + w) / tw, (y + h) / th};
    region.width = w;
    region.height = h;
    region.pivot = pivot;
    region.pixelsPerUnit = pixelsPerUnit;
    return region;
}

} // namespace engine
