#pragma once
#include "engine/render/Vec2.h"

namespace engine {

enum class HAlign { Left, Center, Right };
// Where the text block sits against its origin: its top edge, its middle, or its bottom edge.
enum class VAlign { Top, Middle, Bottom };

struct TextLayout {
    float size = 1;         // ascender-to-descender height of a line, in the caller's units
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    float maxWidth = 0;     // wrap at spaces beyond this width; 0 never wraps
    float lineSpacing = 1;  // multiplies the font's line advance
};

// One glyph placed in the text's local space (y up).
struct GlyphQuad {
    Vec2 min, max;       // bottom-left and top-right corners
    Vec2 uvMin, uvMax;   // uvMin at the glyph's top-left
};

} // namespace engine
