/*
 * Draws small scenes into a 64-pixel target and checks either the renderer's statistics or the
 * pixels read back. Each test passes Frame a function that submits items between Begin and End;
 * the renderer sorts and batches them, so LastStats and the target are read only after Frame
 * returns. Canvas positions count y upwards from the bottom, while read-back pixels count it
 * downwards from the top, so many checks convert with 64 - y.
 */
#include "GlTestContext.h"
#include "engine/render/RenderTarget.h"

#include <gtest/gtest.h>

#include <functional>

namespace engine::test {
namespace {

class RendererTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // Stops here if the base SetUp failed, since the textures and the target need the context.
        if (HasFatalFailure()) return;
        const uint8_t red[4] = {255, 0, 0, 255}, green[4] = {0, 255, 0, 255};
        redTexture = Texture::FromPixels(1, 1, red);
        greenTexture = Texture::FromPixels(1, 1, green);
        target = RenderTarget::Create(kSize, kSize);
        ASSERT_TRUE(target.Valid());
    }

    // A 64-pixel square canvas, one unit a pixel.
    void Frame(const std::function<void(Renderer&)>& submit, Color clear = Color::Black()) {
        renderer->Begin(Camera2D::Canvas(kSize, kSize, 1), &target);
        renderer->Clear(clear);
        submit(*renderer);
        renderer->End();
    }
    // Reads the whole target back on every call, so tests that look at many points keep the image
    // instead.
    Rgba8 Pixel(int x, int y) { return target.ReadPixels().At(x, y); } // from the top-left

    static SpriteItem Sprite(const Texture& texture, Vec2 at, int layer = 0, int order = 0) {
        SpriteItem s;
        s.region = TextureRegion::Whole(texture, 1);
        s.size = {8, 8};
        s.world = Affine2::Translation(at);
        s.state.layer = layer;
        s.state.order = order;
        return s;
    }
    static RectItem Rect(Vec2 centre, Vec2 size, Color color, int layer = 0, int order = 0) {
        RectItem r;
        r.centre = centre;
        r.size = size;
        r.color = color;
        r.state.layer = layer;
        r.state.order = order;
        return r;
    }

    static constexpr int kSize = 64;
    // These belong to the fixture of a single test, so they are destroyed before the suite's
    // teardown deletes the context.
    Texture redTexture, greenTexture;
    RenderTarget target;
};

// Counts draw calls for scenes that should or should not share a batch. A sprite or rectangle is a
// quad of 4 vertices and 6 indices, so 100 sprites give 400 and 600.
TEST_F(RendererTest, BatchesBreakOnlyWhereStateChanges) {
    struct Case {
        const char* name;
        std::function<void(Renderer&, const Texture&, const Texture&)> submit;
        int drawCalls;
        int vertices;
        int indices;
    };
    const Case cases[] = {
        {"one texture", [](Renderer& r, const Texture& a, const Texture&) {
             // Three layers, but one texture and one state: a change of layer alone does not break
             // the batch.
             for (int i = 0; i < 100; ++i) r.Submit(Sprite(a, {float(i % 50), float(i / 50)}, i % 3));
         }, 1, 400, 600},
        {"textures alternate", [](Renderer& r, const Texture& a, const Texture& b) {
             // All on one layer, so the submission order stands and each change of texture costs a
             // draw call.
             for (int i = 0; i < 4; ++i) r.Submit(Sprite(i % 2 ? b : a, {0, 0}));
         }, 4, 16, 24},
        {"layers group the textures", [](Renderer& r, const Texture& a, const Texture& b) {
             // The same alternation, but each texture has its own layer; sorting brings the five
             // sprites of each together.
             for (int i = 0; i < 10; ++i) r.Submit(Sprite(i % 2 ? b : a, {0, 0}, i % 2));
         }, 2, 40, 60},
        {"blend modes split", [](Renderer& r, const Texture& a, const Texture&) {
             // The two additive sprites in the middle are neighbours and share a call, hence 3
             // calls for 4 sprites.
             for (BlendMode mode : {BlendMode::Alpha, BlendMode::Additive, BlendMode::Additive, BlendMode::Multiply}) {
                 SpriteItem s = Sprite(a, {0, 0});
                 s.state.blend = mode;
                 r.Submit(s);
             }
         }, 3, 16, 24},
        {"shapes share the white texture", [](Renderer& r, const Texture&, const Texture&) {
             r.Submit(Rect({10, 10}, {4, 4}, Color::White()));
             const Vec2 tri[] = {{0, 0}, {4, 0}, {0, 4}};
             PolygonItem p;
             p.points = tri;
             r.Submit(p);
             // A circle of 12 segments is a centre and 12 rim points, 13 vertices, and 12
             // triangles, 36 indices.
             CircleItem c;
             c.radius = 3;
             c.segments = 12;
             r.Submit(c);
         }, 1, 4 + 3 + 13, 6 + 3 + 36},
        {"masks draw first, then what they clip", [](Renderer& r, const Texture& a, const Texture&) {
             // The mask is submitted between two clipped sprites. Drawing it first leaves those
             // two side by side, so they make one batch and the mask the other.
             SpriteItem clipped = Sprite(a, {0, 0});
             clipped.state.maskInteraction = MaskInteraction::VisibleInsideMask;
             r.Submit(clipped);
             RectItem mask = Rect({0, 0}, {4, 4}, Color::White());
             mask.state.isMask = true;
             r.Submit(mask);
             r.Submit(clipped);
         }, 2, 12, 18},
        {"16-bit indices split a huge batch", [](Renderer& r, const Texture& a, const Texture&) {
             // 17000 sprites need 68000 vertices, more than the 65536 a 16-bit index can address,
             // so a second call is needed.
             for (int i = 0; i < 17000; ++i) r.Submit(Sprite(a, {0, 0}));
         }, 2, 68000, 102000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Frame([&](Renderer& r) { c.submit(r, redTexture, greenTexture); });
        EXPECT_EQ(renderer->LastStats().drawCalls, c.drawCalls);
        EXPECT_EQ(renderer->LastStats().vertices, c.vertices);
        EXPECT_EQ(renderer->LastStats().indices, c.indices);
    }
}

TEST_F(RendererTest, DrawsByLayerThenOrderThenSubmission) {
    struct Case {
        const char* name;
        int layers[3];
        int orders[3];
        Rgba8 top;
    };
    const Rgba8 red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};
    const Case cases[] = {
        {"same layer and order: last submitted on top", {0, 0, 0}, {0, 0, 0}, blue},
        {"highest layer on top", {2, 0, 1}, {0, 0, 0}, red},
        {"order within a layer", {0, 0, 0}, {1, 5, -3}, green},
        {"layer beats order", {0, 1, 0}, {9, -9, 9}, green},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Frame([&](Renderer& r) {
            const Color colours[3] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
            // The three squares cover the same place, so the middle pixel shows whichever was
            // drawn last.
            for (int i = 0; i < 3; ++i) r.Submit(Rect({32, 32}, {20, 20}, colours[i], c.layers[i], c.orders[i]));
        });
        EXPECT_EQ(Pixel(32, 32), c.top);
    }
}

TEST_F(RendererTest, BlendModesOnPremultipliedColour) {
    struct Case {
        BlendMode mode;
        Rgba8 expected; // over a mid-grey clear, from (0.5, 0.25, 1) at half alpha
    };
    // The source becomes (0.25, 0.125, 0.5) once multiplied by its alpha. For red over 0.5 grey,
    // Alpha gives 0.25 + 0.5 * 0.5 = 0.5, or 128; Additive gives 0.25 + 0.5 = 0.75, or 191;
    // Multiply gives 0.5 * (0.25 + 0.5) = 0.375, or 96.
    const Case cases[] = {
        {BlendMode::Alpha, {128, 96, 191, 255}},
        {BlendMode::Additive, {191, 159, 255, 255}},
        {BlendMode::Multiply, {96, 80, 128, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Frame([&](Renderer& r) {
            RectItem rect = Rect({32, 32}, {64, 64}, {0.5f, 0.25f, 1, 0.5f});
            rect.state.blend = c.mode;
            r.Submit(rect);
        }, {0.5f, 0.5f, 0.5f, 1});
        const Rgba8 p = Pixel(10, 10);
        EXPECT_NEAR(p.r, c.expected.r, 2);
        EXPECT_NEAR(p.g, c.expected.g, 2);
        EXPECT_NEAR(p.b, c.expected.b, 2);
    }
}

// Mask 1 covers x 8 to 24 and mask 2 covers x 40 to 56, both at canvas y 24 to 40. Red shows only
// inside mask 1, and blue, on a higher layer, covers the top half except inside mask 2.
TEST_F(RendererTest, TwoMasksClipInsideAndOutside) {
    Frame([&](Renderer& r) {
        // Submitted after what it clips, on a higher layer: masks still apply to the whole pass.
        RectItem left = Rect({16, 32}, {16, 16}, Color::White(), 5);
        left.state.isMask = true;
        left.state.maskId = 1;
        RectItem right = Rect({48, 32}, {16, 16}, Color::White());
        right.state.isMask = true;
        right.state.maskId = 2;

        RectItem inside = Rect({32, 32}, {64, 64}, {1, 0, 0, 1});
        inside.state.maskInteraction = MaskInteraction::VisibleInsideMask;
        inside.state.maskId = 1;
        RectItem outside = Rect({32, 48}, {64, 32}, {0, 0, 1, 1}, 1); // the top half
        outside.state.maskInteraction = MaskInteraction::VisibleOutsideMask;
        outside.state.maskId = 2;
        r.Submit(inside);
        r.Submit(outside);
        r.Submit(left);
        r.Submit(right);
    });
    const Rgba8 red{255, 0, 0, 255}, blue{0, 0, 255, 255}, black{0, 0, 0, 255};
    EXPECT_EQ(renderer->LastStats().maskItems, 2);
    // Row 36 is canvas height 28, inside the mask but below the blue rectangle's edge at 32. Row
    // 26 is height 38, above that edge.
    EXPECT_EQ(Pixel(16, 36), red);   // in mask 1, below the blue half
    EXPECT_EQ(Pixel(16, 26), blue);  // in mask 1 and out of mask 2: blue over red
    EXPECT_EQ(Pixel(48, 26), black); // in mask 2 only: neither
    EXPECT_EQ(Pixel(32, 5), blue);   // in no mask, top half
    EXPECT_EQ(Pixel(32, 50), black); // in no mask, bottom half
    // Masks write no colour themselves.
    Frame([&](Renderer& r) {
        RectItem mask = Rect({32, 32}, {64, 64}, Color::White());
        mask.state.isMask = true;
        r.Submit(mask);
    });
    EXPECT_EQ(Pixel(32, 32), (Rgba8{0, 0, 0, 255}));
}

TEST_F(RendererTest, SpriteMaskUsesTheAlphaCutoff) {
    // Left half opaque, right half at alpha 0.3.
    const uint8_t pixels[8] = {255, 255, 255, 255, 255, 255, 255, 77};
    Texture half = Texture::FromPixels(2, 1, pixels);
    // The right half's alpha is 77 / 255 = 0.302, so a cutoff of 0.2 lets both halves into the
    // mask and 0.5 only the left one.
    for (float cutoff : {0.2f, 0.5f}) {
        SCOPED_TRACE(cutoff);
        Frame([&](Renderer& r) {
            SpriteItem mask;
            mask.region = TextureRegion::Whole(half, 1);
            mask.size = {64, 64};
            mask.world = Affine2::Translation({32, 32});
            mask.state.isMask = true;
            mask.state.maskAlphaCutoff = cutoff;
            r.Submit(mask);
            RectItem shown = Rect({32, 32}, {64, 64}, {0, 1, 0, 1});
            shown.state.maskInteraction = MaskInteraction::VisibleInsideMask;
            r.Submit(shown);
        });
        // The two texels are centred at x = 16 and 48. Sampling at 8 and 56, towards the outer
        // edges, avoids the blended stretch between them.
        EXPECT_EQ(Pixel(8, 32), (Rgba8{0, 255, 0, 255}));
        EXPECT_EQ(Pixel(56, 32).g, cutoff < 0.3f ? 255 : 0);
    }
}

TEST_F(RendererTest, SpritePivotAndFlips) {
    // Red on the left, green on the right.
    const uint8_t pixels[8] = {255, 0, 0, 255, 0, 255, 0, 255};
    Texture pair = Texture::FromPixels(2, 1, pixels);
    struct Case {
        const char* name;
        bool flipX, flipY;
        Vec2 red, green; // where each half lands, canvas pixels from the bottom-left
    };
    // Unflipped, the sprite spans 32 to 48 on both axes, so its halves are centred at x = 36 and
    // 44. Flipping x moves it to 16 to 32 with the red half still nearest the pivot, centred at
    // 28.
    const Case cases[] = {
        {"plain: up and right of the pivot", false, false, {36, 40}, {44, 40}},
        {"flipX mirrors about the pivot", true, false, {28, 40}, {20, 40}},
        {"flipY mirrors below", false, true, {36, 24}, {44, 24}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Frame([&](Renderer& r) {
            SpriteItem s;
            s.region = TextureRegion::Whole(pair, 1, {0, 0}); // pivot at the bottom-left corner
            s.size = {16, 16};
            s.world = Affine2::Translation({32, 32});
            s.flipX = c.flipX;
            s.flipY = c.flipY;
            r.Submit(s);
        });
        // Two texels stretched over 16 pixels blend a little away from the edges.
        const Image image = target.ReadPixels();
        // The expected points count y from the bottom, the image from the top.
        const Rgba8 red = image.At(int(c.red.x), kSize - int(c.red.y));
        const Rgba8 green = image.At(int(c.green.x), kSize - int(c.green.y));
        EXPECT_GT(red.r, 200);
        EXPECT_LT(red.g, 60);
        EXPECT_GT(green.g, 200);
        EXPECT_LT(green.r, 60);
    }
}

TEST_F(RendererTest, RadialFillAtHalfShowsTheRightHalf) {
    Frame([&](Renderer& r) {
        FilledImageItem timer;
        timer.region = TextureRegion::Whole(greenTexture, 1);
        timer.size = {64, 64};
        timer.world = Affine2::Translation({32, 32});
        timer.method = FillMethod::Radial360;
        timer.origin = FillOrigin::Top;
        timer.fillAmount = 0.5f;
        r.Submit(timer);
    });
    const Image image = target.ReadPixels();
    // Points near the top and the bottom on each side tell a right half from a top or bottom half.
    EXPECT_EQ(image.At(48, 10).g, 255);
    EXPECT_EQ(image.At(48, 54).g, 255);
    EXPECT_EQ(image.At(16, 10).g, 0);
    EXPECT_EQ(image.At(16, 54).g, 0);
}

TEST_F(RendererTest, LinesCoverTheirWidth) {
    Frame([&](Renderer& r) {
        // This array lives only until the lambda returns, which is before Frame calls End.
        const Vec2 points[] = {{8, 32}, {32, 32}, {32, 56}};
        LineItem line;
        line.points = points;
        line.width = 6;
        line.color = Color::White();
        r.Submit(line);
    });
    const Image image = target.ReadPixels();
    EXPECT_EQ(image.At(20, 64 - 32).r, 255);
    // A width of 6 reaches 3 to each side of y = 32, so 34 is covered and 36 is not.
    EXPECT_EQ(image.At(20, 64 - 34).r, 255);
    EXPECT_EQ(image.At(20, 64 - 36).r, 0);
    // This point lies past the end of the horizontal segment and below the start of the vertical
    // one, so only the join can cover it.
    EXPECT_EQ(image.At(34, 64 - 31).r, 255); // the outer corner is filled, not notched
    EXPECT_EQ(image.At(32, 64 - 50).r, 255);
    EXPECT_EQ(image.At(38, 64 - 50).r, 0);
}

// Three items that cannot be drawn must leave no trace in the statistics: a mask with id 9, where
// ids such as 1 and 2 are accepted, a mesh and a line.
TEST_F(RendererTest, BadInputIsDroppedNotDrawn) {
    Frame([&](Renderer& r) {
        RectItem badMask = Rect({32, 32}, {64, 64}, Color::White());
        badMask.state.isMask = true;
        badMask.state.maskId = 9;
        r.Submit(badMask);
        const MeshVertex vertices[3] = {};
        // Index 7 points past the three vertices.
        const uint16_t indices[3] = {0, 1, 7};
        MeshItem mesh;
        mesh.vertices = vertices;
        mesh.indices = indices;
        r.Submit(mesh);
        // One point makes no segment, so the line has nothing to draw.
        const Vec2 one[] = {{1, 1}};
        LineItem dot;
        dot.points = one;
        r.Submit(dot);
    });
    EXPECT_EQ(renderer->LastStats().items, 0);
    EXPECT_EQ(renderer->LastStats().drawCalls, 0);
}

} // namespace
} // namespace engine::test
