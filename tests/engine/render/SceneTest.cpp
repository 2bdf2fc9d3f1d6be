// The whole renderer in one picture, checked against a reviewed reference image.
#include "GlTestContext.h"
#include "ImageCompare.h"
#include "TestArt.h"
#include "engine/render/Atlas.h"
#include "engine/render/Font.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTarget.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace engine::test {
namespace {

// These two numbers size the render target and both cameras. The reference must have the same
// dimensions, because the test stops at the sameSize check before it counts any pixels.
constexpr int kWidth = 540;
constexpr int kHeight = 960;
// llvmpipe is exact run to run; the slack is for other Mesa builds.
constexpr int kChannelTolerance = 8;
// Taken over the whole 540 x 960 picture, 518400 pixels, this share is 1036.8, so about a thousand
// stray edge pixels pass.
constexpr double kDifferingShare = 0.002;

// What the drawing functions share. Text items point at font instead of holding their own, so the
// Scene has to stay in place while they are drawn.
struct Scene {
    Atlas atlas;
    Font font;
    ParticleSystem sparks;
};

// A row of six seeds from x = -2.2 to 2.2, each turned 0.3 further than the one before. Even ones
// are good and odd ones bad; the last three also cover flipping, half transparency and a colour
// tint, one feature per seed so that a difference points at its cause.
void DrawSprites(Renderer& r, const Atlas& atlas) {
    for (int i = 0; i < 6; ++i) {
        SpriteItem seed;
        seed.region = atlas.Region(i % 2 == 0 ? "seeds/good" : "seeds/bad");
        seed.world = Affine2::Trs({-2.2f + 0.88f * i, 3.4f}, 0.3f * i, {1.4f, 1.4f});
        seed.flipX = i == 3;
        if (i == 4) seed.tint = Color::White().WithAlpha(0.5f);
        if (i == 5) seed.tint = {1.0f, 0.5f, 0.5f, 1};
        r.Submit(seed);
    }
    // Submitted last but on a lower layer: must end up under the first seed.
    SpriteItem under;
    under.region = atlas.Region("fruit/slice");
    under.state.layer = -1;
    // The slice is 64 pixels at 64 per unit, so at 0.8 scale it covers y 2.6 to 3.4. The first
    // seed reaches down to about 2.9, which gives the overlap that makes the layer order visible.
    under.world = Affine2::Trs({-2.2f, 3.0f}, 0, {0.8f, 0.8f});
    r.Submit(under);
}

// Builds a triangle fan by hand: one centre vertex, nine rim vertices and eight triangles, 24
// indices in all.
void DrawMesh(Renderer& r, const Atlas& atlas) {
    // A fruit wedge whose rim is coloured per vertex.
    const TextureRegion& slice = atlas.Region("fruit/slice");
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;
    // Maps a point of the unit disc onto the slice's rectangle in the texture. The y term is
    // subtracted because v grows downwards in the image: {0, 0} lands in the middle of the region
    // and {0, 1} on uvMin.y, its top edge.
    auto uvOf = [&](Vec2 unit) {
        return Vec2{slice.uvMin.x + (0.5f + 0.5f * unit.x) * (slice.uvMax.x - slice.uvMin.x),
                    slice.uvMin.y + (0.5f - 0.5f * unit.y) * (slice.uvMax.y - slice.uvMin.y)};
    };
    vertices.push_back({{0, 0}, uvOf({0, 0}), Color::White()});
    for (int i = 0; i <= 8; ++i) {
        const float angle = 0.35f + 2.4f * i / 8.0f;
        const Vec2 unit{std::cos(angle), std::sin(angle)};
        // Only the position is scaled by 1.1; the texture coordinate uses the bare unit vector and
        // so stays inside the region. Along the rim green falls from 1 to 0.2 while blue rises
        // from 0.6 to 1.
        vertices.push_back({unit * 1.1f, uvOf(unit), Color(1, 1.0f - i / 10.0f, 0.6f + i / 20.0f, 1)});
        // The centre is vertex 0, so rim point i sits at index i + 1. The first rim point has no
        // predecessor and adds no triangle; i = 1 gives 0, 1, 2 and i = 8 gives 0, 8, 9.
        if (i > 0) indices.insert(indices.end(), {0, static_cast<uint16_t>(i), static_cast<uint16_t>(i + 1)});
    }
    MeshItem mesh;
    mesh.texture = slice.texture;
    mesh.vertices = vertices;
    mesh.indices = indices;
    mesh.world = Affine2::Translation({-1.3f, 1.0f});
    r.Submit(mesh);
}

void DrawLinesAndShapes(Renderer& r) {
    // An open line whose turns alternate up and down, so the default join is drawn bending both
    // ways.
    const Vec2 zigzag[] = {{-2.5f, 0.0f}, {-1.6f, 0.6f}, {-0.7f, -0.1f}, {0.2f, 0.5f}, {1.1f, -0.2f}, {2.4f, 0.4f}};
    LineItem line;
    line.points = zigzag;
    line.width = 0.14f;
    line.color = Color::FromBytes(250, 240, 200);
    r.Submit(line);

    const Vec2 triangle[] = {{0, 0.5f}, {0.45f, -0.3f}, {-0.45f, -0.3f}};
    LineItem loop;
    loop.points = triangle;
    // Closing the loop supplies the third side, so the first point is not repeated at the end of
    // the array.
    loop.closed = true;
    loop.join = LineJoin::Round;
    loop.width = 0.1f;
    loop.color = Color::FromBytes(120, 220, 255);
    loop.world = Affine2::Translation({1.6f, 1.5f});
    r.Submit(loop);

    CircleItem circle;
    // Same middle as the loop. The slanted sides pass about 0.245 from it and the radius is 0.3,
    // so circle and outline overlap and the picture also pins down which one is on top.
    circle.centre = {1.6f, 1.5f};
    circle.radius = 0.3f;
    circle.color = Color::FromBytes(255, 120, 90);
    r.Submit(circle);

    Vec2 hexagon[6];
    // Steps of a third of pi, 60 degrees, give the six corners without repeating the first.
    for (int i = 0; i < 6; ++i) hexagon[i] = {0.4f * std::cos(i * 1.0471976f), 0.4f * std::sin(i * 1.0471976f)};
    PolygonItem polygon;
    polygon.points = hexagon;
    polygon.color = Color::FromBytes(150, 230, 120, 200);
    polygon.world = Affine2::Translation({0.3f, 1.9f});
    r.Submit(polygon);

    RectItem tilted;
    tilted.size = {0.6f, 0.3f};
    tilted.color = Color::FromBytes(255, 210, 60);
    tilted.world = Affine2::Trs({0.3f, 1.0f}, 0.5f, {1, 1});
    r.Submit(tilted);

    // Darkens whatever it covers, ground and all.
    RectItem shade;
    // The highest layer used in this pass, above the sparks on 3, so the multiply acts on a
    // finished picture. Red and green drop to about 0.47 of their value and blue to 0.78.
    shade.state.layer = 5;
    shade.state.blend = BlendMode::Multiply;
    shade.centre = {-2.2f, -4.4f};
    shade.size = {1.4f, 1.4f};
    shade.color = Color::FromBytes(120, 120, 200);
    r.Submit(shade);
}

// Two masks with different ids in one frame. An item with isMask set supplies the shape, and items
// carrying the same maskId are cut by it, so content leaking between the two ids would show up in
// the picture.
void DrawMasks(Renderer& r, const Atlas& atlas) {
    // Mask 1: a circle; a large fruit sprite shows only inside it.
    CircleItem hole;
    hole.state.isMask = true;
    hole.state.maskId = 1;
    hole.centre = {-1.4f, -1.7f};
    hole.radius = 0.75f;
    r.Submit(hole);
    SpriteItem fruit;
    fruit.region = atlas.Region("fruit/slice");
    // At scale 3 the slice more than covers the circle, even off centre, so the edge seen in the
    // picture is the mask's and not the fruit's.
    fruit.world = Affine2::Trs({-1.1f, -1.4f}, 0.2f, {3.0f, 3.0f});
    fruit.state.maskInteraction = MaskInteraction::VisibleInsideMask;
    fruit.state.maskId = 1;
    r.Submit(fruit);

    // Mask 2: the star sprite's alpha; stripes show inside it, a frame only outside it.
    SpriteItem star;
    star.region = atlas.Region("shapes/star");
    // The star's pivot is on its bottom edge, unlike the other regions, so y = -2.5 is where it
    // stands. It is 0.75 units tall in the atlas and 1.65 here, reaching up to -0.85.
    star.world = Affine2::Trs({1.4f, -2.5f}, 0, {2.2f, 2.2f});
    star.state.isMask = true;
    star.state.maskId = 2;
    r.Submit(star);
    for (int i = 0; i < 5; ++i) {
        RectItem stripe;
        // Stripes are 0.17 high at a pitch of 0.34, leaving gaps as tall as the stripes. They are
        // wider than the star, so their ends are cut by the mask.
        stripe.centre = {1.4f, -2.4f + 0.34f * i};
        stripe.size = {1.8f, 0.17f};
        stripe.color = i % 2 == 0 ? Color::FromBytes(255, 90, 140) : Color::FromBytes(90, 200, 255);
        stripe.state.maskInteraction = MaskInteraction::VisibleInsideMask;
        stripe.state.maskId = 2;
        r.Submit(stripe);
    }
    RectItem frame;
    frame.centre = {1.4f, -1.7f};
    frame.size = {1.9f, 1.9f};
    frame.color = Color::FromBytes(60, 70, 100);
    // A different layer from the star that masks it: the link is the maskId, so the cut has to
    // hold across layers.
    frame.state.layer = -2;
    frame.state.maskInteraction = MaskInteraction::VisibleOutsideMask;
    frame.state.maskId = 2;
    r.Submit(frame);
}

// Each later item starts as a copy of the one before and overrides only what differs. The hint
// keeps the title's font and centring, and the score keeps the hint's size and colour, so a change
// to the title can move into all three.
void DrawText(Renderer& r, const Font& font) {
    TextItem title;
    title.font = &font;
    title.text = "Gribblet!";
    title.layout.size = 0.9f;
    title.layout.hAlign = HAlign::Center;
    title.layout.vAlign = VAlign::Top;
    title.world = Affine2::Translation({0, 4.8f});
    title.color = Color::FromBytes(255, 220, 90);
    title.effect = TextEffect::Outline;
    title.outlineWidth = 0.05f;
    title.effectColor = Color::FromBytes(90, 40, 10);
    r.Submit(title);

    TextItem hint = title;
    hint.text = "Peck the good seeds,\nleave the bad ones.";
    hint.layout.size = 0.34f;
    hint.layout.vAlign = VAlign::Middle;
    hint.world = Affine2::Translation({0, -2.95f});
    hint.color = Color::White();
    hint.effect = TextEffect::Shadow;
    hint.shadowOffset = {0.03f, -0.03f};
    hint.effectColor = Color::Black().WithAlpha(0.7f);
    r.Submit(hint);

    TextItem score = hint;
    // The escaped bytes are UTF-8 sequences of two and three bytes, which exercise decoding beyond
    // ASCII. A hex escape swallows every hex digit after it, so a letter from a to f must not
    // directly follow one.
    score.text = "Score 1 230 \xE2\x82\xAC \xC3\xA9t\xC3\xA9 \xE2\x80\xA6";
    score.layout.hAlign = HAlign::Right;
    score.layout.vAlign = VAlign::Bottom;
    score.world = Affine2::Translation({2.7f, -4.85f});
    score.effect = TextEffect::None;
    r.Submit(score);
}

// Draws the world pass, the only one that clears the target. Everything is submitted between Begin
// and End, and items sharing a layer depend on the order of these calls.
void DrawWorld(Renderer& r, const RenderTarget& target, Scene& scene) {
    r.Begin(Camera2D::World(kWidth, kHeight, 5), &target);
    r.Clear(Color::FromBytes(38, 52, 74));
    RectItem ground;
    ground.state.layer = -10;
    ground.centre = {0, -4.2f};
    ground.size = {6, 1.8f};
    ground.color = Color::FromBytes(70, 120, 60);
    r.Submit(ground);
    DrawSprites(r, scene.atlas);
    DrawMesh(r, scene.atlas);
    DrawLinesAndShapes(r);
    DrawMasks(r, scene.atlas);
    DrawText(r, scene.font);
    DrawState glow;
    glow.layer = 3;
    glow.blend = BlendMode::Additive;
    scene.sparks.Submit(r, scene.atlas.Region("fx/spark"), glow);
    r.End();
}

// Draws the interface over the finished world. It does not clear, so it has to run after
// DrawWorld; sizes here are in canvas units, hence 36 for text where the world uses 0.34.
void DrawCanvas(Renderer& r, const RenderTarget& target, Scene& scene) {
    r.Begin(Camera2D::Canvas(kWidth, kHeight, 1), &target);
    FilledImageItem timer;
    timer.region = scene.atlas.Region("ui/timer");
    timer.world = Affine2::Translation({64, 80});
    timer.size = {96, 96};
    timer.method = FillMethod::Radial360;
    timer.origin = FillOrigin::Top;
    timer.fillAmount = 0.5f;
    r.Submit(timer);

    RectItem track;
    track.centre = {340, 100};
    track.size = {300, 28};
    track.color = Color::FromBytes(20, 24, 34, 200);
    r.Submit(track);
    FilledImageItem bar;
    bar.world = Affine2::Translation({340, 100});
    // Four units smaller than the track on every side, which leaves a dark border round the bar.
    // Half filled, it shows 146 of its 292 units.
    bar.size = {292, 20};
    bar.tint = Color::FromBytes(120, 230, 90);
    bar.fillAmount = 0.5f;
    // Bar and track share a layer; the higher order keeps the bar on top.
    bar.state.order = 1;
    r.Submit(bar);

    TextItem label;
    label.font = &scene.font;
    label.text = "0:30";
    label.layout.size = 36;
    label.layout.vAlign = VAlign::Middle;
    label.world = Affine2::Translation({120, 80});
    r.Submit(label);
    r.End();
}

TEST_F(GlTest, SceneMatchesReference) {
    Scene scene;
    scene.atlas = Atlas::Load(WriteTestAtlas(OutputPath("scene-atlas")));
    ASSERT_TRUE(scene.atlas.Ok());
    scene.font = Font::Load(std::string(GRIBBLET_SOURCE_DIR) + "/content/fonts/Quicksand-Bold.ttf");
    ASSERT_TRUE(scene.font.Ok());
    ParticleEmitter burst;
    // No steady rate and no looping: all 40 particles come from the one burst at time 0, so their
    // number is known exactly.
    burst.rate = 0;
    burst.loop = false;
    burst.bursts = {{0, 40}};
    burst.lifetime = {0.8f, 1.4f};
    burst.speed = {1.0f, 3.0f};
    burst.coneAngle = 360;
    burst.gravity = {0, -4};
    burst.size = {0.15f, 0.35f};
    burst.sizeEnd = 0.4f;
    burst.colorOverLife = {{0, {1, 0.9f, 0.4f, 1}}, {1, {1, 0.3f, 0.1f, 0}}};
    // A fixed seed makes the random spread repeat, without which no reference image could match.
    burst.seed = 7;
    scene.sparks.SetEmitter(burst);
    scene.sparks.Play();
    // 24 steps are 0.4 seconds, half the shortest lifetime of 0.8, so all 40 particles must still
    // be alive afterwards.
    for (int step = 0; step < 24; ++step) scene.sparks.Simulate(1.0f / 60.0f, Affine2::Translation({1.5f, 0.9f}));
    ASSERT_EQ(scene.sparks.Particles().size(), 40u);

    RenderTarget target = RenderTarget::Create(kWidth, kHeight);
    ASSERT_TRUE(target.Valid());
    DrawWorld(*renderer, target, scene);
    DrawCanvas(*renderer, target, scene);
    const Image actual = target.ReadPixels();
    // Written before the reference is even looked for, so there is a picture to inspect whichever
    // way the test ends.
    ASSERT_TRUE(actual.WritePng(OutputPath("scene.png")));

    const std::string referencePath = SourcePath("reference/scene.png");
    const char* update = std::getenv("GRIBBLET_UPDATE_REFERENCE");
    // Only the exact value 1 rewrites the reference. That run ends as skipped, not passed, because
    // it compared nothing.
    if (update != nullptr && std::string(update) == "1") {
        std::filesystem::create_directories(SourcePath("reference"));
        ASSERT_TRUE(actual.WritePng(referencePath));
        GTEST_SKIP() << "reference rewritten: " << referencePath << " (look at it before committing)";
    }
    std::string error;
    std::optional<Image> expected = Image::LoadPng(referencePath, &error);
    ASSERT_TRUE(expected) << referencePath << ": " << error << " (GRIBBLET_UPDATE_REFERENCE=1 makes it)";
    const ImageDiff diff = CompareImages(actual, *expected, kChannelTolerance);
    ASSERT_TRUE(diff.sameSize);
    if (diff.differing > 0) diff.marked.WritePng(OutputPath("scene-diff.png"));
    EXPECT_LE(diff.Share(), kDifferingShare) << diff.differing << " pixels differ (largest channel difference "
                                             << diff.maxChannel << "); see " << OutputPath("scene-diff.png");
}

} // namespace
} // namespace engine::test
