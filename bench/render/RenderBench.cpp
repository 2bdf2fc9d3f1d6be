// Frame cost of a busy game screen against a frame that only clears and draws one full-screen quad,
// both on the headless GLES context with glFinish each frame so the GPU (llvmpipe) work is counted.
#include "TestArt.h"
#include "engine/platform/sdl/SdlGlContext.h"
#include "engine/render/Atlas.h"
#include "engine/render/Font.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace engine;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// What both benchmarks draw with, built once. ok turns true only at the end of the constructor, so
// a failure on the way leaves it false and the benchmarks skip themselves.
struct Fixture {
    std::unique_ptr<SdlGlContext> context;
    Renderer renderer;
    Atlas atlas;
    Font font;
    RenderTarget target;
    std::vector<std::string> labels;
    bool ok = false;

    Fixture() {
        // The final 1 overwrites a driver already set in the environment, so no display is needed.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        SdlGlContext::Options options;
        options.visible = false;
        options.vsync = false;
        context = SdlGlContext::Create(options);
        if (!context || !renderer.Init()) return;
        atlas = Atlas::Load(test::WriteTestAtlas(std::string(GRIBBLET_BENCH_OUT_DIR) + "/atlas"));
        font = Font::Load(std::string(GRIBBLET_SOURCE_DIR) + "/content/fonts/Quicksand-Bold.ttf");
        target = RenderTarget::Create(kWidth, kHeight);
        // Formatted here so that building strings stays out of the measured frames; i = 10 gives
        // "Seed 370 +1". SubmitBusyScreen indexes all 200.
        for (int i = 0; i < 200; ++i) labels.push_back("Seed " + std::to_string(i * 37) + " +" + std::to_string(i % 9));
        ok = atlas.Ok() && font.Ok() && target.Valid();
    }
};

Fixture& Shared() {
    static Fixture* fixture = new Fixture(); // lives to exit: GL objects must not outlive the context
    return *fixture;
}

// Submits 2202 items: 2000 sprites, 2 masks and 200 labels. The frame number turns every sprite by
// another 0.01, so the geometry differs from one frame to the next.
void SubmitBusyScreen(Fixture& f, int frame) {
    Renderer& r = f.renderer;
    const char* names[] = {"seeds/good", "seeds/bad", "fruit/slice", "fx/spark"};
    for (int i = 0; i < 2000; ++i) {
        SpriteItem s;
        s.region = f.atlas.Region(names[i % 4]);
        // A grid of 40 columns and 50 rows, x from -2.7 to 2.76 and y from -4.8 to 4.51. The
        // integer division i / 40 picks the row.
        s.world = Affine2::Trs({(i % 40) * 0.14f - 2.7f, (i / 40) * 0.19f - 4.8f}, 0.01f * (i + frame), {0.6f, 0.6f});
        // Layer and order change with every sprite, as does the region, so submission order is far
        // from sorted order and End has real sorting to do.
        s.state.layer = i % 3;
        s.state.order = i % 7;
        // 40 of the sprites are masked, alternating between the two ids: i = 0 takes mask 1, i =
        // 50 mask 2, i = 100 mask 1 again.
        if (i % 50 == 0) {
            s.state.maskInteraction = MaskInteraction::VisibleInsideMask;
            s.state.maskId = 1 + (i / 50) % 2;
        }
        r.Submit(s);
    }
    // The ids must match the 1 and 2 given to the masked sprites. The circles do not overlap: they
    // span x from -2.5 to -0.1 and from 0.1 to 2.5.
    for (int m = 0; m < 2; ++m) {
        CircleItem mask;
        mask.state.isMask = true;
        mask.state.maskId = m + 1;
        mask.centre = {m == 0 ? -1.3f : 1.3f, 0};
        mask.radius = 1.2f;
        r.Submit(mask);
    }
    // Four columns of 50 labels, on a layer number none of the sprites use. The alignments take
    // turns, and every tenth label, 20 in all, is outlined.
    for (int i = 0; i < 200; ++i) {
        TextItem t;
        t.font = &f.font;
        t.text = f.labels[i];
        t.layout.size = 0.25f;
        t.layout.hAlign = static_cast<HAlign>(i % 3);
        t.world = Affine2::Translation({(i % 4) * 1.4f - 2.1f, (i / 4) * 0.19f - 4.7f});
        t.state.layer = 4;
        if (i % 10 == 0) t.effect = TextEffect::Outline;
        r.Submit(t);
    }
}

// Where a frame's time goes: building items (Submit), then End (sort, batch, upload and the GL
// calls, in which llvmpipe also shades vertices on this thread), then glFinish (rasterising).
struct Split {
    double submit = 0, end = 0;
};

// Adds this frame's times to split, which holds sums over the whole run. Begin, Clear and glFinish
// count only in the benchmark's own time, so submit and end together stay below it.
template <class Submit>
void TimedFrame(Fixture& f, const Camera2D& camera, Split& split, Submit&& submit) {
    using Clock = std::chrono::steady_clock;
    f.renderer.Begin(camera, &f.target);
    f.renderer.Clear(Color::Black());
    const auto t0 = Clock::now();
    submit();
    const auto t1 = Clock::now();
    f.renderer.End();
    const auto t2 = Clock::now();
    glFinish();
    split.submit += std::chrono::duration<double>(t1 - t0).count();
    split.end += std::chrono::duration<double>(t2 - t1).count();
}

// The stats describe the last frame alone, while kAvgIterations divides the summed times by the
// iterations: 0.5 s over 1000 frames shows as 500 us.
void FrameCounters(benchmark::State& state, const Renderer::Stats& stats, const Split& split) {
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["vertices"] = stats.vertices;
    state.counters["items"] = stats.items;
    state.counters["submit_us"] = benchmark::Counter(split.submit * 1e6, benchmark::Counter::kAvgIterations);
    state.counters["end_us"] = benchmark::Counter(split.end * 1e6, benchmark::Counter::kAvgIterations);
}

void BM_ClearAndOneQuad(benchmark::State& state) {
    // The first call builds the fixture, before the timed loop starts.
    Fixture& f = Shared();
    if (!f.ok) return state.SkipWithError("no GL context or assets");
    const Camera2D camera = Camera2D::World(kWidth, kHeight);
    Split split;
    for (auto _ : state) {
        TimedFrame(f, camera, split, [&] {
            SpriteItem quad;
            quad.region = f.atlas.Region("fruit/slice");
            quad.size = camera.ViewSize();
            f.renderer.Submit(quad);
        });
    }
    FrameCounters(state, f.renderer.LastStats(), split);
}

void BM_BusyScreen(benchmark::State& state) {
    Fixture& f = Shared();
    if (!f.ok) return state.SkipWithError("no GL context or assets");
    const Camera2D camera = Camera2D::World(kWidth, kHeight);
    Split split;
    int frame = 0;
    for (auto _ : state) TimedFrame(f, camera, split, [&] { SubmitBusyScreen(f, frame++); });
    FrameCounters(state, f.renderer.LastStats(), split);
}

// Wall time is used because llvmpipe rasterises on threads of its own, whose work the main
// thread's CPU time would miss.
BENCHMARK(BM_ClearAndOneQuad)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BusyScreen)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
