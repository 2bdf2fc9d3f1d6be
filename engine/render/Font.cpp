/*
 * Bakes a TrueType font into one coverage texture plus metric tables, then lays out UTF-8 text
 * from those tables alone. Metrics are stored for a text size of 1, and Measure and Layout
 * multiply by the requested size at the end. Both split text through NextLine, so measured and
 * drawn lines break at the same places. A font that failed to load has no glyphs: it measures as
 * zero and lays out nothing.
 */
#include "engine/render/Font.h"

#include "engine/core/Log.h"
#include "engine/render/Image.h"

#include <algorithm>
#include <array>

// Static copies of stb: another module may compile its own without a clash at link time.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STBRP_STATIC
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace engine {
namespace {

// Punctuation and signs game text reaches for beyond Latin-1.
// Those the font lacks are left out (and draw as '?').
constexpr std::array<uint32_t, 20> kSymbols = {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                               0x2026, 0x20AC, 0x2122, 0x2212, 0x221E, 0x2190, 0x2191,
                                               0x2192, 0x2193, 0x2605, 0x2665, 0x2713, 0xFFFD};

// Glyph index 0 means the font lacks the character. The two spaces, 32 and 160, are kept
// regardless because they are needed for their advance, not their shape.
std::vector<uint32_t> WantedCodepoints(const stbtt_fontinfo& info) {
    std::vector<uint32_t> wanted;
    for (uint32_t c = 32; c < 127; ++c) wanted.push_back(c);
    for (uint32_t c = 160; c < 256; ++c) wanted.push_back(c);
    wanted.insert(wanted.end(), kSymbols.begin(), kSymbols.end());
    std::vector<uint32_t> present;
    for (uint32_t c : wanted) {
        if (c == 32 || c == 160 || stbtt_FindGlyphIndex(&info, static_cast<int>(c)) != 0) present.push_back(c);
    }
    return present;
}

} // namespace

// Needs `pos` inside the text and moves it forward by at least one byte, so decoding loops end.
// Malformed input yields 0xFFFD.
uint32_t DecodeUtf8(std::string_view text, size_t& pos) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t first = byte(pos++);
    if (first < 0x80) return first;
    int extra = first >= 0xF0 ? 3 : first >= 0xE0 ? 2 : first >= 0xC0 ? 1 : -1;
    if (extra < 0 || first > 0xF4) return 0xFFFD;
    // The mask drops the length bits of the lead byte. For E2 82 AC it leaves 2, and the two
    // following bytes extend that to 0x82 and then 0x20AC.
    uint32_t code = first & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        // The offending byte is not consumed, so the next call decodes it as a character of its
        // own.
        if (pos >= text.size() || (byte(pos) & 0xC0) != 0x80) return 0xFFFD;
        code = (code << 6) | (byte(pos++) & 0x3F);
    }
    return code;
}

Font Font::Load(const std::string& path, int pixelHeight) {
    std::optional<std::vector<uint8_t>> bytes = ReadFileBytes(path);
    if (!bytes) {
        Log::Error(path + ": font cannot be read");
        Font font;
        font.name = path;
        return font;
    }
    return FromMemory(path, *bytes, pixelHeight);
}

// The font bytes are needed only during this call. Failures are logged and return a font that has
// its name but no glyphs.
Font Font::FromMemory(const std::string& name, std::span<const uint8_t> ttf, int pixelHeight) {
    Font font;
    font.name = name;
    stbtt_fontinfo info;
    const int offset = ttf.empty() ? -1 : stbtt_GetFontOffsetForIndex(ttf.data(), 0);
    if (offset < 0 || stbtt_InitFont(&info, ttf.data(), offset) == 0) {
        Log::Error(name + ": not a TrueType font");
        return font;
    }
    const std::vector<uint32_t> codepoints = WantedCodepoints(info);
    std::vector<stbtt_packedchar> packed(codepoints.size());
    std::vector<int> codepointInts(codepoints.begin(), codepoints.end());

    int size = 512;
    std::vector<uint8_t> coverage;
    // Tries 512, 1024, 2048 and 4096 until all glyphs fit. The break on success skips the
    // doubling, so `size` still matches the packed texture afterwards; running out of sizes leaves
    // it at 8192.
    for (bool done = false; !done && size <= 4096; size *= 2) {
        coverage.assign(static_cast<size_t>(size) * size, 0);
        stbtt_pack_context pack;
        // Padding keeps linear filtering and outline copies from picking up a neighbour.
        if (stbtt_PackBegin(&pack, coverage.data(), size, size, 0, 2, nullptr) == 0) break;
        stbtt_pack_range range{};
        // A positive size spans ascent to descent, as in stbtt_ScaleForPixelHeight below, so glyph
        // boxes and line metrics share one scale.
        range.font_size = static_cast<float>(pixelHeight);
        range.array_of_unicode_codepoints = codepointInts.data();
        range.num_chars = static_cast<int>(codepointInts.size());
        range.chardata_for_range = packed.data();
        done = stbtt_PackFontRanges(&pack, ttf.data(), offset, &range, 1) != 0;
        stbtt_PackEnd(&pack);
        if (done) break;
    }
    if (size > 4096) {
        Log::Error(name + ": glyphs at " + std::to_string(pixelHeight) + " px do not fit a 4096 texture");
        return font;
    }

    const float scale = stbtt_ScaleForPixelHeight(&info, static_cast<float>(pixelHeight));
    const float unit = 1.0f / static_cast<float>(pixelHeight);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    // The font's descent is normally negative, so ascent minus descent is the line's height, which
    // this scaling makes 1.
    font.ascent = ascent * scale * unit;
    font.descent = descent * scale * unit;
    font.lineAdvance = (ascent - descent + lineGap) * scale * unit;

    const float texel = 1.0f / static_cast<float>(size);
    font.latinIndex.assign(256, -1);
    std::vector<int> glyphIds;
    for (size_t i = 0; i < codepoints.size(); ++i) {
        const stbtt_packedchar& p = packed[i];
        Glyph glyph;
        glyph.advance = p.xadvance * unit;
        glyph.visible = p.x1 > p.x0 && p.y1 > p.y0;
        // stb measures y downwards from the baseline, so the signs flip and top and bottom swap.
        // At 40 px, yoff -30 and yoff2 2 become a box from -0.05 to 0.75. The uv values keep the
        // bitmap's order, so uvMin belongs to the glyph's top edge.
        glyph.offsetMin = {p.xoff * unit, -p.yoff2 * unit};
        glyph.offsetMax = {p.xoff2 * unit, -p.yoff * unit};
        glyph.uvMin = {p.x0 * texel, p.y0 * texel};
        glyph.uvMax = {p.x1 * texel, p.y1 * texel};
        const int index = static_cast<int>(font.glyphs.size());
        font.glyphs.push_back(glyph);
        glyphIds.push_back(stbtt_FindGlyphIndex(&info, static_cast<int>(codepoints[i])));
        if (codepoints[i] < 256) font.latinIndex[codepoints[i]] = static_cast<int16_t>(index);
        else font.otherIndex.emplace_back(codepoints[i], index);
    }
    // GlyphIndex searches this list by bisection, so it must be sorted before the first lookup.
    std::sort(font.otherIndex.begin(), font.otherIndex.end());
    font.fallback = font.GlyphIndex('?');

    // Pairs are looked up once here so laying out text never touches the font file.
    const size_t n = font.glyphs.size();
    // One row per left glyph, one column per right glyph. The table grows with the square of the
    // glyph count and is kept only if some pair has kerning.
    std::vector<float> kerning(n * n, 0.0f);
    bool anyKerning = false;
    for (size_t l = 0; l < n; ++l) {
        for (size_t r = 0; r < n; ++r) {
            const int k = stbtt_GetGlyphKernAdvance(&info, glyphIds[l], glyphIds[r]);
            if (k != 0) {
                kerning[l * n + r] = k * scale * unit;
                anyKerning = true;
            }
        }
    }
    if (anyKerning) font.kerning = std::move(kerning);

    font.texture = Texture::FromCoverage(size, size, coverage.data());
    return font;
}

int Font::GlyphIndex(uint32_t codepoint) const {
    if (codepoint < 256) return latinIndex.empty() ? -1 : latinIndex[codepoint];
    // Stored indices are never negative, so a pair with -1 sorts just before the real entry for
    // the same codepoint.
    auto found = std::lower_bound(otherIndex.begin(), otherIndex.end(), std::make_pair(codepoint, -1));
    return found != otherIndex.end() && found->first == codepoint ? found->second : -1;
}

// The result can still be negative when the font has no '?' either, so callers must check it
// before indexing.
int Font::GlyphOrFallback(uint32_t codepoint) const {
    const int index = GlyphIndex(codepoint);
    return index >= 0 ? index : fallback;
}

float Font::Kerning(int left, int right) const {
    // A negative `left` marks the start of a line, where nothing precedes the glyph.
    if (kerning.empty() || left < 0 || right < 0) return 0;
    return kerning[static_cast<size_t>(left) * glyphs.size() + static_cast<size_t>(right)];
}

// One line from `begin`: up to a newline, or to the last space that keeps it within maxWidth.
Font::Line Font::NextLine(std::string_view utf8, size_t begin, float maxWidth) const {
    // Widths here are for text size 1, and a `maxWidth` of zero or less turns wrapping off. `end`
    // stops before the break character while `next` starts after it.
    Line line{begin, utf8.size(), utf8.size(), 0};
    Line lastBreak{};
    bool haveBreak = false;
    float pen = 0;
    int previous = -1;
    size_t pos = begin;
    while (pos < utf8.size()) {
        const size_t at = pos;
        const uint32_t code = DecodeUtf8(utf8, pos);
        if (code == '\n') {
            line.end = at;
            line.next = pos;
            line.width = pen;
            return line;
        }
        // Skipping the carriage return makes CRLF break once, at the newline.
        if (code == '\r') continue;
        const int index = GlyphOrFallback(code);
        if (index < 0) continue;
        if (code == ' ') {
            // The width is taken before the space, so a wrapped line does not count it. With
            // advances of 0.5 and a limit of 1.6, "ab cd" returns end 2, next 3 and width 1.0 once
            // 'c' would reach 2.0.
            lastBreak = {begin, at, pos, pen};
            haveBreak = true;
        }
        const Glyph& glyph = glyphs[static_cast<size_t>(index)];
        const float advance = glyph.advance + Kerning(previous, index);
        // Spaces may hang over the edge without forcing a break. Requiring `at > begin` gives
        // every line at least one character, so callers make progress even when a single glyph is
        // too wide.
        if (maxWidth > 0 && code != ' ' && pen + advance > maxWidth && at > begin) {
            if (haveBreak) return lastBreak;
            // One word wider than the box: break inside it rather than overflow.
            line.end = at;
            line.next = at;
            line.width = pen;
            return line;
        }
        pen += advance;
        previous = index;
    }
    line.width = pen;
    return line;
}

// `maxWidth` is for text size 1, so callers divide the box width by the text size first. Empty
// text counts as one line.
int Font::LineCount(std::string_view utf8, float maxWidth) const {
    int count = 1;
    for (Line line = NextLine(utf8, 0, maxWidth); line.next < utf8.size(); line = NextLine(utf8, line.next, maxWidth)) {
        ++count;
    }
    // A trailing newline opens one more, empty line.
    if (!utf8.empty() && utf8.back() == '\n') ++count;
    return count;
}

Vec2 Font::Measure(std::string_view utf8, const TextLayout& layout) const {
    if (glyphs.empty() || layout.size <= 0) return {0, 0};
    const float wrap = layout.maxWidth > 0 ? layout.maxWidth / layout.size : 0;
    float widest = 0;
    size_t begin = 0;
    int count = 0;
    // Runs at least once, so empty text still has the height of one line. The count must agree
    // with LineCount, or measured blocks would differ from those Layout places.
    do {
        const Line line = NextLine(utf8, begin, wrap);
        widest = std::max(widest, line.width);
        begin = line.next;
        ++count;
    } while (begin < utf8.size());
    if (!utf8.empty() && utf8.back() == '\n') ++count;
    const float height = (ascent - descent) + (count - 1) * lineAdvance * layout.lineSpacing;
    return {widest * layout.size, height * layout.size};
}

// Appends to `out` without clearing it. Quads are relative to the origin, with y up.
void Font::Layout(std::string_view utf8, const TextLayout& layout, std::vector<GlyphQuad>& out) const {
    if (glyphs.empty() || layout.size <= 0 || utf8.empty()) return;
    const float s = layout.size;
    const float wrap = layout.maxWidth > 0 ? layout.maxWidth / s : 0;
    const int lines = LineCount(utf8, wrap);
    const float advance = lineAdvance * layout.lineSpacing;
    const float blockHeight = (ascent - descent) + (lines - 1) * advance;
    float baseline = -ascent; // VAlign::Top: the block hangs below the origin
    // With ascent 0.8, descent -0.2 and one line, the baseline is -0.8 for Top, -0.3 for Middle
    // and 0.2 for Bottom.
    if (layout.vAlign == VAlign::Middle) baseline += blockHeight * 0.5f;
    else if (layout.vAlign == VAlign::Bottom) baseline += blockHeight;

    size_t begin = 0;
    // Counts lines rather than stopping at the end of the text, because the empty line after a
    // trailing newline begins exactly at `utf8.size()`.
    for (int l = 0; l < lines && begin <= utf8.size(); ++l) {
        const Line line = NextLine(utf8, begin, wrap);
        float pen = 0;
        if (layout.hAlign == HAlign::Center) pen = -line.width * 0.5f;
        else if (layout.hAlign == HAlign::Right) pen = -line.width;
        int previous = -1;
        for (size_t pos = line.begin; pos < line.end;) {
            const uint32_t code = DecodeUtf8(utf8, pos);
            const int index = code == '\r' ? -1 : GlyphOrFallback(code);
            if (index < 0) continue;
            // Adds kerning and advance exactly as NextLine does; otherwise centred and
            // right-aligned lines would drift from the width used to place them.
            pen += Kerning(previous, index);
            const Glyph& glyph = glyphs[static_cast<size_t>(index)];
            if (glyph.visible) {
                out.push_back({{(pen + glyph.offsetMin.x) * s, (baseline + glyph.offsetMin.y) * s},
                               {(pen + glyph.offsetMax.x) * s, (baseline + glyph.offsetMax.y) * s},
                               glyph.uvMin,
                               glyph.uvMax});
            }
            pen += glyph.advance;
            previous = index;
        }
        baseline -= advance;
        begin = line.next;
    }
}

} // namespace engine
