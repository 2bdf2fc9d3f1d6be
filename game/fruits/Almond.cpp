#include "game/fruits/Almond.h"

#include <algorithm>

#include "game/fruits/AlmondSeed.h"

namespace game {
namespace {
using Type = Seed::SeedType;
using State = Seed::SeedState;
} // namespace

void Almond::SpecialSeedSetup(Seed* seed, int n) {
    Corn::SpecialSeedSetup(seed, n);
    const float count = float(std::max(seedsAmount, 1));
    const float f = (5.5f / count) * radius * (angleSizes[size_t(n)] / (360.0f / count));
    seed->Owner().localScale = {f, f, 1};
}

void Almond::BombExplode(Seed* bomb) {
    const int count = int(seeds.size());
    const auto it = std::find(seeds.begin(), seeds.end(), engine::Ref<Seed>(bomb));
    if (it == seeds.end()) return;
    const int i = int(it - seeds.begin());
    bomb->Explode();
    for (int step : {1, 2, -1, -2}) {
        Seed* seed = seeds[size_t(((i + step) % count + count) % count)].Get();
        if (seed == nullptr) continue;
        if (seed->seedType == Type::Good && (seed->seedState == State::Default || seed->seedState == State::Hull)) {
            GoodSeedEaten();
        } else if (seed->seedType == Type::Bad && seed->seedState == State::Worm) {
            Level::WormEaten(seed->wormSize);
        }
        seed->Explode(); // emptied once: on a small fruit a seed reached twice is not counted twice
    }
}

} // namespace game

#include "game/fruits/FruitPieces.h"

namespace game {

void Almond::BuildTemplate(engine::Node& root) {
    auto* fruit = root.AddComponent<Almond>();
    BuildRingTemplate(root, *fruit, "nuts/almond_plate", {1.3f, 1.3f}, "nuts/almond_blossom", {0.42f, 0.42f},
                      fruit->middle);
}

} // namespace game
