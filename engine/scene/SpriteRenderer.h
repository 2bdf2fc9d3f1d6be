#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/scene/Drawable.h"

namespace engine {

// A picture from an atlas region, drawn at its node.
class SpriteRenderer : public Behaviour<SpriteRenderer> {
public:
    std::string atlas;  // content atlas name, e.g. "level"
    std::string region; // e.g. "seeds/good"
    Color color = Color::White();
    bool flipX = false, flipY = false;
    Vec2 size{0, 0}; // world units; zero keeps the picture's own size
    DrawSettings draw;
};

// Marks where masked sprites show: the region's opaque pixels, or a plain shape without one.
class SpriteMask : public Behaviour<SpriteMask> {
public:
    std::string atlas;
    std::string region;
    Vec2 size{1, 1}; // used when there is no region: a rectangle of this size
    int maskId = 1;
    float alphaCutoff = 0.5f;
};

} // namespace engine
