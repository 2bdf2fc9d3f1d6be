/*
 * Checks glyph lookup, text measuring, wrapping, alignment, failed loads and outlines against one
 * real font file. The font is loaded by the first test that needs it and then shared by the suite
 * through a static member. Most tests compare Measure with itself or with the quads from Layout,
 * so they hold for the font's own proportions; the outline test draws through the renderer and
 * counts pixels by colour.
 */
#include "GlTestContext.h"
#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/RenderTarget.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace engine::test {
namespace {

class FontTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so without this check
        // the font would be loaded with no context.
        if (HasFatalFailure()) return;
        // A failed load leaves Ok() false, so the next test tries again.
        if (!font.Ok()) font = Font::Load(std::string(GRIBBLET_SOURCE_DIR) + "/content/fonts/Quicksand-Bold.ttf");
        ASSERT_TRUE(font.Ok());
    }
    static void TearDownTestSuite() {
        // Drops the font while the GL context still exists; the base teardown deletes the context.
        font = Font();
        GlTest::TearDownTestSuite();
    }

    struct Box {
        Vec2 min{1e9f, 1e9f}, max{-1e9f, -1e9f};
    };
    // Bounding box of the quads, with y pointing up. With no glyphs the box stays inverted, min at
    // 1e9 and max at -1e9.
    static Box Ink(const std::vector<GlyphQuad>& glyphs) {
        Box box;
        for (const GlyphQuad& g : glyphs) {
            box.min = {std::min(box.min.x, g.min.x), std::min(box.min.y, g.min.y)};
            box.max = {std::max(box.max.x, g.max.x), std::max(box.max.y, g.max.y)};
        }
        return box;
    }

    static inline Font font;
};

TEST_F(FontTest, CoversLatinOneAndSomeSymbols) {
    for (uint32_t c : {uint32_t('A'), uint32_t('~'), 0xE9u, 0xDFu, 0xFFu, 0x20ACu, 0x2026u, 0x201Cu}) {
        EXPECT_TRUE(font.HasGlyph(c)) << std::hex << c;
    }
    EXPECT_FALSE(font.HasGlyph(0x4E2D)); // no CJK in this font

    std::vector<GlyphQuad> unknown, question;
    // The three bytes are U+4E2D in UTF-8. They must decode to one character, not three, and fall
    // back to the question mark's picture.
    font.Layout("\xE4\xB8\xAD", {}, unknown);
    font.Layout("?", {}, question);
    ASSERT_EQ(unknown.size(), 1u);
    EXPECT_EQ(unknown[0].uvMin, question[0].uvMin);
}

TEST_F(FontTest, MeasureCountsLinesAndWidestLine) {
    TextLayout layout;
    layout.size = 2;
    const Vec2 one = font.Measure("Peck", layout);
    const Vec2 two = font.Measure("Peck\nPeck", layout);
    const Vec2 wider = font.Measure("Peck\nPeck peck", layout);
    EXPECT_GT(one.x, 2);
    EXPECT_FLOAT_EQ(one.y, font.Ascent(2) - font.Descent(2));
    EXPECT_FLOAT_EQ(two.x, one.x);
    EXPECT_FLOAT_EQ(two.y, one.y + font.LineAdvance(2));
    EXPECT_GT(wider.x, one.x * 2);
    // A trailing newline opens a second, empty line that still counts towards the height.
    EXPECT_FLOAT_EQ(font.Measure("Peck\n", layout).y, two.y);
    // The same text at twice the size is twice as big.
    layout.size = 4;
    EXPECT_NEAR(font.Measure("Peck", layout).x, one.x * 2, 1e-4f);
}

TEST_F(FontTest, WrapsAtSpacesWithinTheWidth) {
    TextLayout layout;
    layout.size = 1;
    const float full = font.Measure("seed seed seed", layout).x;
    // Three words and two spaces at 75 percent leave room for two words and one space but not for
    // the third word, so exactly one wrap is expected.
    layout.maxWidth = full * 0.75f;
    const Vec2 wrapped = font.Measure("seed seed seed", layout);
    EXPECT_LE(wrapped.x, layout.maxWidth);
    EXPECT_FLOAT_EQ(wrapped.y, font.Ascent(1) - font.Descent(1) + font.LineAdvance(1));
    // A single word longer than the box is cut rather than overflowing.
    layout.maxWidth = font.Measure("seed", {}).x * 0.6f;
    EXPECT_LE(font.Measure("seed", layout).x, layout.maxWidth);
    std::vector<GlyphQuad> glyphs;
    font.Layout("seed", layout, glyphs);
    // All four letters survive the narrow width: the word is broken across lines and nothing is
    // dropped.
    EXPECT_EQ(glyphs.size(), 4u);
}

TEST_F(FontTest, AlignmentPlacesTheBlockAgainstTheOrigin) {
    struct Case {
        HAlign h;
        VAlign v;
    };
    const Case cases[] = {{HAlign::Left, VAlign::Top}, {HAlign::Center, VAlign::Middle}, {HAlign::Right, VAlign::Bottom}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.h));
        TextLayout layout;
        layout.size = 1;
        layout.hAlign = c.h;
        layout.vAlign = c.v;
        const Vec2 size = font.Measure("Hop\nskip", layout);
        std::vector<GlyphQuad> glyphs;
        font.Layout("Hop\nskip", layout, glyphs);
        // Layout places glyphs relative to an origin at 0, so the ink's edges show directly which
        // side of it the block is on.
        const Box ink = Ink(glyphs);
        const float slack = 0.08f; // side bearings: ink sits a little inside the advance box
        switch (c.h) {
        case HAlign::Left: EXPECT_NEAR(ink.min.x, 0, slack); break;
        case HAlign::Center: EXPECT_NEAR((ink.min.x + ink.max.x) * 0.5f, 0, slack); break;
        case HAlign::Right: EXPECT_NEAR(ink.max.x, 0, slack); break;
        }
        // Top and bottom are the ascender and descender lines, which leave room above capitals.
        switch (c.v) {
        case VAlign::Top:
            EXPECT_LE(ink.max.y, 0.001f);
            EXPECT_GT(ink.max.y, -0.3f);
            break;
        // The sum is twice the centre's height, so the ink may sit up to 0.15 off the origin.
        case VAlign::Middle: EXPECT_NEAR(ink.max.y + ink.min.y, 0, 0.3f); break;
        case VAlign::Bottom:
            EXPECT_GE(ink.min.y, -0.001f);
            EXPECT_LT(ink.min.y, 0.1f); // the p's tail reaches nearly down to it
            break;
        }
        EXPECT_LE(ink.max.y - ink.min.y, size.y + 0.001f);
    }
}

// A font that fails to load is still a usable object: it measures as zero, and text submitted with
// it is left out of the frame's item count.
TEST_F(FontTest, ABrokenFontIsReportedAndDrawsNothing) {
    LogCapture log;
    const uint8_t junk[] = {1, 2, 3, 4, 5, 6, 7, 8};
    Font broken = Font::FromMemory("fonts/broken.ttf", junk);
    EXPECT_FALSE(broken.Ok());
    EXPECT_TRUE(log.Contains("fonts/broken.ttf: not a TrueType font"));
    EXPECT_FALSE(Font::Load(OutputPath("missing.ttf")).Ok());
    EXPECT_TRUE(log.Contains("missing.ttf: font cannot be read"));
    EXPECT_EQ(broken.Measure("abc", {}), Vec2(0, 0));

    RenderTarget target = RenderTarget::Create(16, 16);
    renderer->Begin(Camera2D::Canvas(16, 16, 1), &target);
    TextItem text;
    text.font = &broken;
    text.text = "abc";
    renderer->Submit(text);
    renderer->End();
    EXPECT_EQ(renderer->LastStats().items, 0);
}

// Counts pixels close to `colour` in a white-on-red label drawn with and without an outline.
int CountNear(const Image& image, Rgba8 colour) {
    int count = 0;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const Rgba8 p = image.At(x, y);
            // Each true comparison adds 1. The 8-bit channels are promoted to int before
            // subtracting, so negative differences do not wrap; alpha is ignored.
            count += std::abs(p.r - colour.r) < 24 && std::abs(p.g - colour.g) < 24 && std::abs(p.b - colour.b) < 24;
        }
    }
    return count;
}

TEST_F(FontTest, OutlineRingsTheLetters) {
    RenderTarget target = RenderTarget::Create(200, 80);
    // Draws the word centred on the 200 by 80 target. Both calls share the target, and the clear
    // to red removes the previous drawing.
    auto draw = [&](TextEffect effect) {
        renderer->Begin(Camera2D::Canvas(200, 80, 1), &target);
        renderer->Clear({1, 0, 0, 1});
        TextItem text;
        text.font = &font;
        text.text = "Seeds";
        text.layout = {48, HAlign::Center, VAlign::Middle};
        text.world = Affine2::Translation({100, 40});
        text.effect = effect;
        text.outlineWidth = 3;
        text.effectColor = Color::Black();
        renderer->Submit(text);
        renderer->End();
        return target.ReadPixels();
    };
    const Image plain = draw(TextEffect::None);
    const Image outlined = draw(TextEffect::Outline);
    EXPECT_GT(CountNear(plain, {255, 255, 255, 255}), 300);
    // White blended over red keeps the red channel at 255, so even soft letter edges cannot count
    // as black and the black found below must come from the outline.
    EXPECT_EQ(CountNear(plain, {0, 0, 0, 255}), 0);
    EXPECT_GT(CountNear(outlined, {0, 0, 0, 255}), 300);
    EXPECT_GT(CountNear(outlined, {255, 255, 255, 255}), 200);
}

} // namespace
} // namespace engine::test
