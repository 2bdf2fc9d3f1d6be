#pragma once
#include "engine/render/Affine2.h"
#include "engine/render/Color.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextureRegion.h"
#include "engine/render/Vec2.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace engine {

class Font;

// Colours are straight alpha; textures are premultiplied (see Texture).
enum class BlendMode : uint8_t { Alpha, Additive, Multiply };
enum class MaskInteraction : uint8_t { None, VisibleInsideMask, VisibleOutsideMask };

// What every item carries. Items draw sorted by layer, then order, then submission.
// Masks: an item with isMask set draws no colour; it marks mask `maskId` (1..8) wherever its alpha is above
// maskAlphaCutoff. Masks apply to the whole Begin/End pass whatever their layer; items with a mask
// interaction show only inside (or outside) mask `maskId`.
struct DrawState {
    int layer = 0;
    int order = 0;
    BlendMode blend = BlendMode::Alpha;
    MaskInteraction maskInteraction = MaskInteraction::None;
    int maskId = 1;
    bool isMask = false;
    float maskAlphaCutoff = 0.5f;
};

struct SpriteItem {
    DrawState state;
    TextureRegion region;
    Affine2 world;
    Color tint;
    bool flipX = false; // mirrors about the pivot
    bool flipY = false;
    Vec2 size{0, 0};    // world size; zero takes the region's pixels over its pixels per unit
};

struct MeshVertex {
    Vec2 position;
    Vec2 uv;
    Color color;
};

// Vertices and indices are copied at Submit; 0 as texture draws plain colour.
struct MeshItem {
    DrawState state;
    unsigned int texture = 0;
    std::span<const MeshVertex> vertices;
    std::span<const uint16_t> indices; // triangles
    Affine2 world;
    Color tint;
};

enum class LineJoin : uint8_t { Miter, Round };

struct LineItem {
    DrawState state;
    std::span<const Vec2> points;
    float width = 0.05f; // in the item's local units
    Color color;
    Affine2 world;
    bool closed = false;
    LineJoin join = LineJoin::Miter;
    bool roundCaps = false;
};

struct CircleItem {
    DrawState state;
    Vec2 centre{0, 0};
    float radius = 0.5f;
    Color color;
    Affine2 world;
    int segments = 0; // 0 picks enough for a smooth edge at the camera's scale
};

struct RectItem {
    DrawState state;
    Vec2 centre{0, 0};
    Vec2 size{1, 1};
    Color color;
    Affine2 world;
};

// Convex, either winding.
struct PolygonItem {
    DrawState state;
    std::span<const Vec2> points;
    Color color;
    Affine2 world;
};

enum class TextEffect : uint8_t { None, Shadow, Outline };

struct TextItem {
    DrawState state;
    const Font* font = nullptr;
    std::string_view text; // UTF-8, copied into geometry at Submit
    TextLayout layout;
    Color color;
    Affine2 world;
    TextEffect effect = TextEffect::None;
    Color effectColor = Color::Black();
    float outlineWidth = 0.06f;       // in text units, like layout.size
    Vec2 shadowOffset{0.05f, -0.05f}; // in text units
};

enum class FillMethod : uint8_t { Horizontal, Vertical, Radial360 };
// Horizontal fills from Left or Right, Vertical from Bottom or Top; Radial360 starts at any edge's middle.
enum class FillOrigin : uint8_t { Left, Right, Bottom, Top };

// A UI image of a given size, partly shown (timers, progress bars).
struct FilledImageItem {
    DrawState state;
    TextureRegion region;
    Affine2 world;
    Vec2 size{1, 1};
    Vec2 pivot{0.5f, 0.5f};
    Color tint;
    FillMethod method = FillMethod::Horizontal;
    FillOrigin origin = FillOrigin::Left;
    bool clockwise = true;
    float fillAmount = 1;
};

} // namespace engine
