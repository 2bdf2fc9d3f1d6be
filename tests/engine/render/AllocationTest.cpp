// Counts heap allocations made through operator new while a warmed-up frame is built and drawn.
#include "GlTestContext.h"
#include "TestArt.h"
#include "engine/render/Atlas.h"
#include "engine/render/Font.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTarget.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

namespace {
// Set only around the measured frame, so allocations by setup, warm-up and the gtest checks are
// left out.
bool counting = false;
long allocations = 0;

void* Allocate(std::size_t size) {
    if (counting) ++allocations;
    // malloc(0) may return null, while operator new must give a non-null pointer, so zero asks for
    // one byte.
    void* p = std::malloc(size != 0 ? size : 1);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}
} // namespace

// Every plain form is replaced, so whatever a library allocates one way it frees the same way.
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
// The nothrow forms report failure by returning null instead of throwing, and go straight to
// malloc, so they do not count.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size != 0 ? size : 1); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size != 0 ? size : 1); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace engine::test {
namespace {

TEST_F(GlTest, WarmFrameAllocatesNothing) {
    const Atlas atlas = Atlas::Load(WriteTestAtlas(OutputPath("alloc-atlas")));
    const Font font = Font::Load(std::string(GRIBBLET_SOURCE_DIR) + "/content/fonts/Quicksand-Bold.ttf");
    ParticleEmitter emitter;
    emitter.rate = 200;
    emitter.maxParticles = 300;
    ParticleSystem sparks(emitter);
    sparks.Play();
    RenderTarget target = RenderTarget::Create(270, 480);
    // Kept outside the frame so the arrays outlive End, whether or not the renderer copies what
    // the items point to.
    const Vec2 path[] = {{-2, 0}, {0, 1}, {2, 0}, {2, -2}};
    const MeshVertex vertices[3] = {{{0, 0}, {0, 0}, Color::White()}, {{1, 0}, {1, 0}, Color::White()}, {{0, 1}, {0, 1}, Color::White()}};
    const uint16_t indices[3] = {0, 1, 2};

    // One frame draws sprites, a mask and a sprite it clips, a line, a mesh, outlined text and
    // particles in world units, then a radial image in canvas units. A kind of drawing left out
    // here is not covered by the allocation check.
    auto frame = [&] {
        sparks.Simulate(1.0f / 60.0f);
        renderer->Begin(Camera2D::World(270, 480), &target);
        renderer->Clear(Color::Black());
        for (int i = 0; i < 500; ++i) {
            SpriteItem seed;
            seed.region = atlas.Region(i % 2 ? "seeds/good" : "seeds/bad");
            // Lays 500 seeds in 20 columns 0.25 apart and 25 rows 0.3 apart. For i = 45, column 5
            // and row 2 give x -1.25, y -3.4.
            seed.world = Affine2::Trs({(i % 20) * 0.25f - 2.5f, (i / 20) * 0.3f - 4}, i * 0.1f, {1, 1});
            // Layers cycle 0, 1, 2, 0, so the order of submission is not the order of layers.
            seed.state.layer = i % 3;
            renderer->Submit(seed);
        }
        CircleItem mask;
        mask.state.isMask = true;
        mask.radius = 1;
        renderer->Submit(mask);
        SpriteItem clipped;
        clipped.region = atlas.Region("fruit/slice");
        clipped.state.maskInteraction = MaskInteraction::VisibleInsideMask;
        renderer->Submit(clipped);
        LineItem line;
        line.points = path;
        line.join = LineJoin::Round;
        line.roundCaps = true;
        renderer->Submit(line);
        MeshItem mesh;
        mesh.vertices = vertices;
        mesh.indices = indices;
        renderer->Submit(mesh);
        TextItem text;
        text.font = &font;
        text.text = "Score 12 345\nBest 99 999";
        text.layout.size = 0.4f;
        text.effect = TextEffect::Outline;
        renderer->Submit(text);
        sparks.Submit(*renderer, atlas.Region("fx/spark"), DrawState{});
        renderer->End();

        renderer->Begin(Camera2D::Canvas(270, 480, 1), &target);
        FilledImageItem timer;
        timer.region = atlas.Region("ui/timer");
        timer.method = FillMethod::Radial360;
        timer.fillAmount = 0.6f;
        renderer->Submit(timer);
        renderer->End();
    };
    // Three frames let buffers and caches grow to the size the same frame needs again; without
    // them first-use allocations would be counted.
    for (int i = 0; i < 3; ++i) frame();
    counting = true;
    frame();
    counting = false;
    EXPECT_EQ(allocations, 0);
    // A frame that drew nothing would pass the check above, so some items must have gone through.
    EXPECT_GT(renderer->LastStats().items, 0);
}

} // namespace
} // namespace engine::test
