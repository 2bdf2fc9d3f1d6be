#include "game/fruits/Almond.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/task/Wait.h"
#include "game/fruits/AlmondSeed.h"
#include "game/fruits/FruitPieces.h"
#include "game/fruits/SeedEffects.h"

namespace game {
namespace {
using Type = Seed::SeedType;
using State = Seed::SeedState;
} // namespace

void Almond::Init() {
    Corn::Init();
    if (!wormSequence) return; // a level without worms
    StopSequence(wormSequence);
    wormSequence = StartSequence(HulledWormSequence());
}

// The cob's worms, except that bad almonds still in their hulls are waited for: at the start every
// almond is hulled, and the cob's rule (no bad seed to come out of, no more worms) would end the
// worms before the first hull was cracked.
engine::Task Almond::HulledWormSequence() {
    co_await engine::WaitSeconds{wormStartInterval};
    while (wormCounter > 0) {
        std::vector<engine::Ref<Seed>> candidates;
        bool hulled = false;
        for (const engine::Ref<Seed>& ref : seeds) {
            const Seed* seed = ref.Get();
            if (seed == nullptr || seed->seedType != Type::Bad) continue;
            if (seed->seedState == State::Default) candidates.push_back(ref);
            hulled = hulled || seed->seedState == State::Hull;
        }
        if (candidates.empty() && !hulled) co_return;
        if (!candidates.empty()) {
            const engine::Ref<Seed> chosen = candidates[size_t(engine::Random::Range(0, int(candidates.size())))];
            if (chosen && chosen->seedState == State::Default) chosen->WormGetOut();
        }
        co_await engine::WaitSeconds{wormInterval};
    }
}

void Almond::SpecialSeedSetup(Seed* seed, int n) { PlaceNut(*this, *seed, n); }

void Almond::BombExplode(Seed* bomb) {
    // A good almond still in its hull is eaten by the blast too.
    auto eaten = [](State state) { return state == State::Default || state == State::Hull; };
    CrackAround(*this, bomb, {1, 2, -1, -2}, eaten);
}

void Almond::BuildTemplate(engine::Node& root) {
    auto* fruit = root.AddComponent<Almond>();
    BuildRingTemplate(root, *fruit, "nuts/almond_plate", {1.3f, 1.3f}, "nuts/almond_blossom", {0.42f, 0.42f},
                      fruit->middle);
}

} // namespace game
