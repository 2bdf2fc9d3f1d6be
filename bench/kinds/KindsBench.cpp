// A frame of the busiest level of every fruit kind and of both endless modes, played by the
// game's bot in the real scenes: its update alone (headless), and its update and drawing into a
// 540×960 offscreen target with glFinish. Each figure is set against a baseline of the same run:
// an empty scene's update, and a frame that clears and draws one full-screen background (alone,
// and after each drawn frame for that frame's ratio).
// Heap allocations per frame are counted by replacing the global operator new.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/kinds/BusiestLevels.h"
#include "bench/kinds/PlayedScene.h"
#include "bench/common/HeapCount.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/platform/sdl/SdlGlContext.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/Content.h"
#include "engine/scene/RenderResources.h"
#include "engine/scene/SceneRenderer.h"
#include "game/frame/Progress.h"
#include "game/level/LevelData.h"
#include "game/modes/Feeding.h"

namespace {
using Clock = std::chrono::steady_clock;
constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kUpdateFrames = 3000; // 50 s of play: 25 of the two-second stretches of a level
constexpr int kDrawFrames = 240;

// The empty scene's median update in seconds, set when it runs (first, in registration order).
double emptyUpdate = 0;

struct Gl {
    std::unique_ptr<engine::SdlGlContext> context;
    engine::SceneRenderer renderer;
    engine::RenderTarget target;
    std::string why; // empty when drawing works

    Gl() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine::SdlGlContext::Options options;
        options.visible = false;
        options.vsync = false;
        context = engine::SdlGlContext::Create(options);
        if (!context) {
            const char* driver = std::getenv("SDL_VIDEODRIVER");
            why = std::string("no GL context (SDL_VIDEODRIVER=") + (driver != nullptr ? driver : "") +
                  "): the draw benchmarks are skipped";
        } else if (!renderer.Init()) {
            why = "the scene renderer did not start: the draw benchmarks are skipped";
        } else if (target = engine::RenderTarget::Create(kWidth, kHeight); !target.Valid()) {
            why = "no 540x960 render target: the draw benchmarks are skipped";
        }
        if (!why.empty()) std::fprintf(stderr, "kinds_bench: %s\n", why.c_str());
    }
};

Gl& SharedGl() {
    static Gl* gl = new Gl(); // lives to exit: GL objects must not outlive the context
    return *gl;
}

// Median, 99th percentile and allocations over the measured frames, reported as counters. The
// frame times are kept in room made beforehand, so keeping them allocates nothing. Ratios are
// of medians: a software rasteriser on a busy machine stalls now and then for a scheduler's
// slice, which moves a mean far more than the typical frame.
struct Tally {
    std::vector<double> times;
    long long allocs = 0;
    int frames = 0;

    explicit Tally(size_t room) { times.reserve(room); }
    void Add(double seconds, long long made = 0) {
        if (times.size() < times.capacity()) times.push_back(seconds);
        allocs += made;
        ++frames;
    }
    double Quantile(int percent) {
        if (times.empty()) return 0;
        const auto at = times.begin() + std::ptrdiff_t(times.size() * size_t(percent) / 100);
        std::nth_element(times.begin(), at, times.end());
        return *at;
    }
    void Report(benchmark::State& state, double baseline, const char* against) {
        if (bench::CountsHeap()) state.counters["allocs/frame"] = frames > 0 ? double(allocs) / frames : 0;
        state.counters["p99_us"] = Quantile(99) * 1e6;
        const double median = Quantile(50);
        state.counters["median_us"] = median * 1e6;
        if (baseline > 0) state.counters[against] = median / baseline;
    }
};

void EmptySceneUpdate(benchmark::State& state) {
    engine::World world;
    world.RegisterScene("Empty", [](engine::World&) {});
    world.LoadSceneImmediate("Empty");
    for (int i = 0; i < 10; ++i) world.Step(bench::PlayedScene::step);
    Tally tally(1 << 20);
    for (auto _ : state) {
        const long long before = bench::HeapAllocations();
        const auto t0 = Clock::now();
        world.Step(bench::PlayedScene::step);
        const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        tally.Add(seconds, bench::HeapAllocations() - before);
        state.SetIterationTime(seconds);
    }
    emptyUpdate = tally.Quantile(50);
    tally.Report(state, 0, "");
}

// The drawing baseline: clear and one full-screen background, finished. Seconds.
double QuadFrame(Gl& gl) {
    engine::Renderer& r = gl.renderer.GetRenderer();
    const engine::Camera2D camera = engine::Camera2D::World(kWidth, kHeight);
    engine::SpriteItem quad;
    quad.region = gl.renderer.Resources().GetAtlas("backgrounds_1").Region("almond");
    quad.size = camera.ViewSize();
    const auto t0 = Clock::now();
    r.Begin(camera, &gl.target);
    r.Clear(engine::Color::Black());
    r.Submit(quad);
    r.End();
    glFinish();
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

void ClearAndOneQuad(benchmark::State& state) {
    Gl& gl = SharedGl();
    if (!gl.why.empty()) return state.SkipWithError(gl.why.c_str());
    QuadFrame(gl); // loads the background
    Tally tally(1 << 16);
    for (auto _ : state) {
        const long long before = bench::HeapAllocations();
        const double seconds = QuadFrame(gl);
        tally.Add(seconds, bench::HeapAllocations() - before);
        state.SetIterationTime(seconds);
    }
    tally.Report(state, 0, "");
}

// One measured frame: the bot decides and a finished run starts again off the clock, then the
// world steps (drawing, when asked, happens inside the step as the game's runners do it). A
// drawn frame is followed by a baseline frame, off the tally: llvmpipe draws on every core, so
// other work on the machine slows both alike and their ratio stays comparable.
void PlayedFrames(benchmark::State& state, const bench::Scenario& scenario, bool draw) {
    Gl* gl = nullptr;
    if (draw) {
        gl = &SharedGl();
        if (!gl->why.empty()) return state.SkipWithError(gl->why.c_str());
    }
    bench::PlayedScene::Draw drawing;
    if (gl != nullptr) {
        drawing = [gl](engine::World& world) {
            gl->renderer.Render(world, kWidth, kHeight, 0, 0, &gl->target);
            glFinish();
        };
    }
    bench::PlayedScene scene(scenario, drawing);
    if (!scene.Ready()) return state.SkipWithError(("could not reach " + scenario.name).c_str());
    Tally tally(size_t(state.max_iterations));
    long long onScreen = 0;
    Tally quads(size_t(state.max_iterations));
    for (auto _ : state) {
        if (scene.NeedsRestart()) scene.Restart();
        scene.Decide();
        const long long before = bench::HeapAllocations();
        const auto t0 = Clock::now();
        scene.Step();
        const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        tally.Add(seconds, bench::HeapAllocations() - before);
        state.SetIterationTime(seconds);
        onScreen += scene.OnScreen();
        if (gl != nullptr) quads.Add(QuadFrame(*gl));
    }
    const double quadMedian = quads.Quantile(50);
    tally.Report(state, draw ? quadMedian : emptyUpdate, draw ? "x_quad" : "x_empty");
    if (draw) state.counters["quad_median_us"] = quadMedian * 1e6;
    state.counters["on_screen"] = double(onScreen) / std::max(tally.frames, 1);
    state.counters["restarts"] = scene.Restarts();
}

// What a frame of feeding made or ended: seeds, chicks, waves, objects.
struct FeedingMark {
    size_t objects = 0, seeds = 0, chicks = 0;
    int wave = 0;

    static FeedingMark Now() {
        FeedingMark m;
        m.objects = engine::ObjectRegistry::LiveCount();
        if (const game::Feeding* feeding = game::Feeding::Instance()) {
            m.seeds = feeding->bullets.size();
            m.chicks = feeding->chicks.size();
            m.wave = feeding->currentLevel;
        }
        return m;
    }
    bool operator==(const FeedingMark&) const = default;
};

// --gate: feeding after its warm-up, without restarts. Seeds fired and eaten and waves coming
// up are events: their frames, and the frames just after them (new objects start and meet their
// first partners), may allocate. Every other frame must not touch the heap more than once in a
// thousand; with the events counted in, a frame stays under a few allocations.
constexpr int kGateFrames = 12000; // over three minutes of play, which the bot lasts: capacities settle
constexpr double kQuietAllocsBound = 0.001;
constexpr double kAllAllocsBound = 8;

int FeedingGate() {
    if (!bench::CountsHeap()) {
        std::printf("gate: allocations are not counted in this build\n");
        return 0;
    }
    bench::PlayedScene scene({"Feeding", -1, "Feeding"});
    if (!scene.Ready()) {
        std::printf("gate: could not reach Feeding\ngate: FAILED\n");
        return 1;
    }
    long long all = 0, quiet = 0;
    int quietFrames = 0, eventFrames = 0;
    bool eventBefore = true;
    for (int i = 0; i < kGateFrames; ++i) {
        if (scene.NeedsRestart()) {
            std::printf("gate: the feeding run ended after %d measured frames\ngate: FAILED\n", i);
            return 1;
        }
        scene.Decide();
        const FeedingMark mark = FeedingMark::Now();
        const long long before = bench::HeapAllocations();
        scene.Step();
        const long long made = bench::HeapAllocations() - before;
        all += made;
        const bool event = !(FeedingMark::Now() == mark);
        if (!event && !eventBefore) {
            quiet += made;
            ++quietFrames;
        }
        eventFrames += event ? 1 : 0;
        eventBefore = event;
    }
    const double perFrame = double(all) / kGateFrames;
    const double perQuiet = quietFrames > 0 ? double(quiet) / quietFrames : 0;
    std::printf("gate: feeding allocates %.3f times a frame over %d frames (bound %.0f; %d frames of events), "
                "%.4f in its %d frames away from events (bound %.3f)\n",
                perFrame, kGateFrames, kAllAllocsBound, eventFrames, perQuiet, quietFrames, kQuietAllocsBound);
    const bool pass = perFrame <= kAllAllocsBound && perQuiet <= kQuietAllocsBound;
    std::printf("gate: %s\n", pass ? "feeding's steady play stays off the heap" : "FAILED");
    return pass ? 0 : 1;
}

std::vector<bench::Scenario> Scenarios() {
    const std::vector<game::LevelSettings> table = game::LoadLevels(game::LevelsPath(), game::levelsCount);
    std::vector<bench::Scenario> scenarios;
    for (const bench::BusiestLevel& busiest : bench::FindBusiestLevels(table)) {
        const std::string kind = game::FruitTypeName(busiest.type);
        if (busiest.index < 0) {
            std::fprintf(stderr, "kinds_bench: no level of the table has the fruit %s\n", kind.c_str());
            continue;
        }
        scenarios.push_back({kind + "/level" + std::to_string(busiest.index + 1), busiest.index, ""});
    }
    scenarios.push_back({"Feeding", -1, "Feeding"});
    scenarios.push_back({"Football", -1, "Football"});
    return scenarios;
}
} // namespace

int main(int argc, char** argv) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    engine::Content::SetRoot(std::string(GRIBBLET_SOURCE_DIR) + "/content");
    engine::RenderResources::SetCookedRoot(GRIBBLET_COOKED_DIR);
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--gate") return FeedingGate();
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("update/EmptyScene", EmptySceneUpdate)->UseManualTime()->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("draw/ClearAndOneQuad", ClearAndOneQuad)->UseManualTime()->Unit(benchmark::kMicrosecond);
    const std::vector<bench::Scenario> scenarios = Scenarios();
    for (const bench::Scenario& s : scenarios) {
        benchmark::RegisterBenchmark(("update/" + s.name).c_str(), [s](benchmark::State& st) { PlayedFrames(st, s, false); })
            ->UseManualTime()->Iterations(kUpdateFrames)->Unit(benchmark::kMicrosecond);
    }
    for (const bench::Scenario& s : scenarios) {
        benchmark::RegisterBenchmark(("draw/" + s.name).c_str(), [s](benchmark::State& st) { PlayedFrames(st, s, true); })
            ->UseManualTime()->Iterations(kDrawFrames)->Unit(benchmark::kMicrosecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
