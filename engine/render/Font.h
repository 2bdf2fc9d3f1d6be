#pragma once
#include "engine/render/TextLayout.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A TrueType font rasterised once, at one pixel height, into a coverage texture and drawn scaled.
// Holds printable ASCII, Latin-1 and a few symbols; anything else draws as '?'.
class Font {
public:
    Font() = default;
    Font(Font&&) = default;
    Font& operator=(Font&&) = default;

    static Font Load(const std::string& path, int pixelHeight = 64);
    static Font FromMemory(const std::string& name, std::span<const uint8_t> ttf, int pixelHeight = 64);

    bool Ok() const { return texture.Valid(); }
    const std::string& Name() const { return name; }
    const Texture& GlyphTexture() const { return texture; }
    bool HasGlyph(uint32_t codepoint) const { return GlyphIndex(codepoint) >= 0; }

    float Ascent(float size) const { return ascent * size; }
    float Descent(float size) const { return descent * size; } // below the baseline, negative
    float LineAdvance(float size, float lineSpacing = 1) const { return lineAdvance * size * lineSpacing; }

    // Width of the widest line and height of the block, as Layout would place it.
    Vec2 Measure(std::string_view utf8, const TextLayout& layout) const;
    // Appends the glyphs of `utf8` to `out`; does not clear it.
    void Layout(std::string_view utf8, const TextLayout& layout, std::vector<GlyphQuad>& out) const;

private:
    struct Glyph {
        Vec2 offsetMin, offsetMax; // from the pen on the baseline, y up, in units of the baked height
        Vec2 uvMin, uvMax;
        float advance = 0;
        bool visible = false;
    };
    struct Line {
        size_t begin = 0, end = 0, next = 0;
        float width = 0; // in units of the baked height
    };

    int GlyphIndex(uint32_t codepoint) const;
    int GlyphOrFallback(uint32_t codepoint) const;
    float Kerning(int left, int right) const;
    Line NextLine(std::string_view utf8, size_t begin, float maxWidth) const;
    int LineCount(std::string_view utf8, float maxWidth) const;

    std::string name;
    Texture texture;
    std::vector<Glyph> glyphs;
    std::vector<int16_t> latinIndex;                   // codepoints below 256
    std::vector<std::pair<uint32_t, int>> otherIndex;  // sorted by codepoint
    std::vector<float> kerning;                        // glyphs.size() squared, empty when the font has none
    int fallback = -1;
    // Metrics in units of the baked height, so a `size` just multiplies them.
    float ascent = 0.8f;
    float descent = -0.2f;
    float lineAdvance = 1;
};

// Next codepoint of `text` at `pos`, advancing `pos`; broken bytes read as U+FFFD.
uint32_t DecodeUtf8(std::string_view text, size_t& pos);

} // namespace engine
