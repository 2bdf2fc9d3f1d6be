// One frame of the busiest cob (80 seeds, the saucer flying, a colour switch, laser beams and
// bursts under way), headless and without drawing, against a frame of an empty scene in the same
// run. Heap allocations per frame are counted by replacing the global operator new.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/common/HeapCount.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/scene/Content.h"
#include "engine/store/MemoryStore.h"
#include "game/frame/GameScenes.h"
#include "game/frame/GameStore.h"
#include "game/level/Gameplay.h"
#include "game/level/LayoutClock.h"
#include "game/level/Level.h"
#include "game/services/OnlineManager.h"

namespace {
using game::Seed;
constexpr float kStep = 1.0f / 60.0f;

// A world in the level scene with the busy cob in play.
struct BusyCob {
    engine::MemoryStore store;
    std::unique_ptr<engine::World> world;
    std::vector<Seed::SeedType> layout; // the types the cob was laid out with
    int nextSpecial = 0;

    BusyCob() {
        engine::Log::SetMinimumLevel(engine::LogLevel::Error);
        engine::Content::SetRoot(std::string(GRIBBLET_SOURCE_DIR) + "/content");
        game::InstallStore(&store);
        game::FixLayoutClockSecond(0);
        world = std::make_unique<engine::World>();
        game::RegisterGameContent(*world);
        world->LoadSceneImmediate(game::launchScene);
        for (int i = 0; i < 40; ++i) world->Step(kStep);
        game::Gameplay* gameplay = game::Gameplay::Instance();
        game::LevelSettings s;
        s.seedsAmount = 80;
        s.badSeedsAmount = 24;
        s.bombsAmount = 3;
        s.radius = 2.1f;
        s.speed = 70;
        s.henSpeed = -40;
        s.fruit = {{"laserSeedsAmount", 3}, {"colorSeedsAmount", 2}};
        gameplay->levels[30] = s;
        gameplay->currentLevelNumber = 30;
        gameplay->Play();
        for (int i = 0; i < 200 && !gameplay->HasLanded(); ++i) world->Step(kStep);
        for (const auto& seed : gameplay->GetCurrentLevel()->seeds) layout.push_back(seed->seedType);
    }
    ~BusyCob() {
        world.reset();
        game::InstallStore(nullptr);
    }

    Seed* Fresh(Seed::SeedType type) {
        game::Level* fruit = game::Gameplay::Instance()->GetCurrentLevel();
        for (size_t tries = 0; tries < fruit->seeds.size(); ++tries) {
            Seed* seed = fruit->seeds[size_t(nextSpecial++) % fruit->seeds.size()].Get();
            if (type == Seed::SeedType::UFO && !seed->UFO) {
                // Its saucer flew already: the last one lands on it again.
                engine::Node* saucer = game::Gameplay::Instance()->UFO.Get();
                if (saucer == nullptr) continue;
                saucer->SetParent(seed->GetNode(), false);
                saucer->localPosition = {};
                saucer->localRotation = 0;
                seed->UFO = saucer;
            }
            seed->seedState = Seed::SeedState::Default;
            seed->InitType(type);
            return seed;
        }
        return nullptr;
    }

    // Everything at once, through the real peck outcomes: a saucer, a colour switch, lasers and
    // bombs, and the win kept away.
    void Arm() {
        game::Gameplay* gameplay = game::Gameplay::Instance();
        game::Level* fruit = gameplay->GetCurrentLevel();
        for (size_t i = 0; i < fruit->seeds.size(); ++i) {
            Seed* seed = fruit->seeds[i].Get();
            if (seed->seedState == Seed::SeedState::Worm) continue;
            seed->seedState = Seed::SeedState::Default;
            seed->InitType(layout[i]);
        }
        fruit->goodSeedCounter = 1000;
        if (!gameplay->isUFOInTheSky) {
            if (Seed* ufo = Fresh(Seed::SeedType::UFO)) gameplay->SeedPecked(ufo);
        }
        for (Seed::SeedType type : {Seed::SeedType::Color, Seed::SeedType::Laser, Seed::SeedType::Laser,
                                    Seed::SeedType::Bomb, Seed::SeedType::Bomb}) {
            if (Seed* seed = Fresh(type)) gameplay->SeedPecked(seed);
        }
        gameplay->fruitParts->Play();
        gameplay->fruitParts2->Play();
    }
};

void BM_EmptySceneFrame(benchmark::State& state) {
    engine::MemoryStore store;
    game::InstallStore(&store);
    {
        engine::World world;
        world.RegisterScene("Empty", [](engine::World&) {});
        world.LoadSceneImmediate("Empty");
        for (int i = 0; i < 10; ++i) world.Step(kStep);
        const long long before = bench::HeapAllocations();
        for (auto _ : state) world.Step(kStep);
        state.counters["allocs/frame"] =
            benchmark::Counter(double(bench::HeapAllocations() - before), benchmark::Counter::kAvgIterations);
    }
    game::InstallStore(nullptr);
}
BENCHMARK(BM_EmptySceneFrame);

void BM_BusiestCobFrame(benchmark::State& state) {
    BusyCob cob;
    cob.Arm();
    for (int i = 0; i < 5; ++i) cob.world->Step(kStep);
    long long counted = 0;
    int sinceArm = 0;
    for (auto _ : state) {
        // Beams and bursts last a second: every half second they are set off again, off the clock.
        if (++sinceArm == 30) {
            state.PauseTiming();
            cob.Arm();
            cob.world->Step(kStep);
            sinceArm = 0;
            state.ResumeTiming();
        }
        const long long before = bench::HeapAllocations();
        cob.world->Step(kStep);
        counted += bench::HeapAllocations() - before;
    }
    state.counters["allocs/frame"] = benchmark::Counter(double(counted), benchmark::Counter::kAvgIterations);
    // What the last frame had going, to show the scene stayed busy.
    game::Gameplay* gameplay = game::Gameplay::Instance();
    game::Level* fruit = gameplay->GetCurrentLevel();
    int beams = 0;
    for (const auto& child : fruit->GetSeedHolder()->GetChildren()) beams += child->name == "LaserBeam" ? 1 : 0;
    state.counters["saucer"] = gameplay->isUFOInTheSky ? 1 : 0;
    state.counters["switch"] = fruit->colorSwitchTimer > 0 ? 1 : 0;
    state.counters["beams"] = beams;
    state.counters["seeds"] = double(fruit->seeds.size());
}
BENCHMARK(BM_BusiestCobFrame);

// Steady play: the busy cob turning, the bird running round it and leaving footprints, nothing
// new coming (a worm, a peck and its effects are events: the busiest frame above has them). A
// frame of it must not touch the heap; the frames that ask the time server (every 5 s while it
// cannot be reached) are counted apart.
void BM_SteadyCobFrame(benchmark::State& state) {
    BusyCob cob;
    game::Level* fruit = game::Gameplay::Instance()->GetCurrentLevel();
    fruit->wormCounter = 0;
    fruit->StopSequence(fruit->wormSequence);
    for (int i = 0; i < 600; ++i) cob.world->Step(kStep); // every footprint of the ring made
    const game::OnlineManager* online = game::OnlineManager::GetInstance();
    long long counted = 0, asking = 0;
    for (auto _ : state) {
        const int requests = online != nullptr ? online->RequestsSent() : 0;
        const long long before = bench::HeapAllocations();
        cob.world->Step(kStep);
        const long long made = bench::HeapAllocations() - before;
        if (online != nullptr && online->RequestsSent() != requests) asking += made;
        else counted += made;
    }
    state.counters["allocs/frame"] = benchmark::Counter(double(counted), benchmark::Counter::kAvgIterations);
    state.counters["time request allocs"] = double(asking);
}
BENCHMARK(BM_SteadyCobFrame);
} // namespace

namespace {
// Prints as the console does and keeps each run for the gate.
class GateReporter : public benchmark::ConsoleReporter {
public:
    GateReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) kept.push_back(run);
    }
    std::vector<Run> kept;
};

// CI keeps the level frame inside its budget: the busiest frame under 0.2 ms of update, and no
// allocation in steady play (a capacity high-water mark, once in a long run, aside).
int Gate(const std::vector<benchmark::BenchmarkReporter::Run>& runs) {
    int failures = 0;
    for (const auto& run : runs) {
        const std::string name = run.benchmark_name();
        const double nanoseconds = run.GetAdjustedRealTime() * (run.time_unit == benchmark::kMicrosecond ? 1e3 : 1);
        const auto allocs = run.counters.find("allocs/frame");
        if (name.rfind("BM_Busiest", 0) == 0 && nanoseconds > 200000) {
            std::printf("gate: %s takes %.0f us a frame, over the 200 us budget\n", name.c_str(), nanoseconds / 1e3);
            ++failures;
        }
        if (name.rfind("BM_Steady", 0) == 0 && allocs != run.counters.end() && allocs->second.value > 1e-3) {
            std::printf("gate: %s allocates %.4f times a frame in steady play\n", name.c_str(), allocs->second.value);
            ++failures;
        }
    }
    std::printf("gate: %s\n", failures == 0 ? "the level frame is within its budget" : "FAILED");
    return failures == 0 ? 0 : 1;
}
} // namespace

int main(int argc, char** argv) {
    bool gate = false;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--gate") gate = true;
        else argv[kept++] = argv[i];
    }
    argc = kept;
    benchmark::Initialize(&argc, argv);
    GateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return gate ? Gate(reporter.kept) : 0;
}
