#pragma once
#include "engine/render/Vec2.h"

namespace engine {

class Texture;

// A rectangle of a texture drawn as a sprite. UVs run right and down from the image's top-left.
struct TextureRegion {
    unsigned int texture = 0;
    Vec2 uvMin{0, 0};
    Vec2 uvMax{1, 1};
    float width = 0;  // pixels
    float height = 0; // pixels
    Vec2 pivot{0.5f, 0.5f}; // fraction of the region from its bottom-left
    float pixelsPerUnit = 100;

    Vec2 WorldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
    bool Valid() const { return texture != 0; }

    static TextureRegion Whole(const Texture& texture, float pixelsPerUnit = 100, Vec2 pivot = {0.5f, 0.5f});
    // x, y: the rectangle's top-left in texture pixels.
    static TextureRegion Pixels(const Texture& texture, float x, float y, float w, float h,
                                float pixelsPerUnit = 100, Vec2 pivot = {0.5f, 0.5f});
};

} // namespace engine
