#include "game/fruits/BlackBerry.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/fruits/FruitPieces.h"
#include "game/fruits/SeedEffects.h"
#include "game/level/Hen.h"

namespace game {
namespace {
using Type = Seed::SeedType;
using State = Seed::SeedState;
} // namespace

bool BlackBerry::CheckSection(const nlohmann::json& section, std::string& field, std::string& problem) {
    if (auto it = section.find("colorSeedsAmount"); it != section.end() && !(it->is_number_integer() && *it == 0)) {
        field = "colorSeedsAmount";
        problem = "the blackberry has no colour seeds (leave it out)";
        return false;
    }
    return Corn::CheckSection(section, field, problem);
}

bool BlackBerry::CheckEntry(const LevelSettings& s, std::string& field, std::string& problem) {
    // A seed grows back after turnsToRespawn times the time the fruit and the bird take to pass each
    // other, reckoned as if they turned against each other. Turning the same way they pass more
    // slowly; if a seed grows back before the bird has been all the way round, the berry can
    // never be cleared by pecking.
    const float reckoned = std::fabs(s.speed) + std::fabs(s.henSpeed);
    const float real = std::fabs(s.speed - s.henSpeed);
    if (real < 1) {
        field = "henSpeed";
        problem = "the bird and the berry must pass each other (speed minus henSpeed at least 1 degree per second)";
        return false;
    }
    if (s.turnsToRespawn * real < reckoned) {
        field = "turnsToRespawn";
        problem = "seeds would grow back before the bird has been once round the berry";
        return false;
    }
    return true;
}

void BlackBerry::Init() {
    for (engine::Node* picture : {middle.Get(), middleSecond.Get()}) {
        if (picture != nullptr) picture->localScale = {2 * radius, 2 * radius, 1};
    }
    // Seeded from the run's clock, not the wall clock's seconds: layouts rarely repeat.
    engine::Random::InitState(uint32_t(std::nearbyint(engine::Time::TimeSinceStart() * 1000)));
    if (Hen* hen = Hen::Instance()) hen->correction = {};
    RingLayout::Wanted wanted = WantedLayout();
    wanted.colours = 0; // the berry has none
    wanted.minWidth = 90;
    wanted.maxWidth = 110;
    // Its plain seeds grow back after they are eaten.
    PlaceSeeds(RingLayout::Draw(wanted), Type::Respawn, true);
    if (insectPresent) StartSequence(InsectAppearSequence());
    wormSequence = StartSequence(WormSequence()); // worms come on tutorial levels too
    goodSeedsOnStart = goodSeedCounter;
    wormCounter = 3;
}

void BlackBerry::BombExplode(Seed* bomb) {
    const auto it = std::find(seeds.begin(), seeds.end(), engine::Ref<Seed>(bomb));
    if (it == seeds.end()) return;
    std::vector<engine::Ref<Seed>> neighbours =
        RingBlast(seeds, int(it - seeds.begin()), {1, 2, -1, -2}, bomb, [this](Seed& seed) {
            CountBlasted(*this, seed);
            if (seed.seedType == Type::Respawn) seed.StopRespawn(); // blown away for good
        });
    StartSequence(ExplodeSequence(std::move(neighbours)));
}

int32_t BlackBerry::LaserHuyak(Seed* laser) {
    const size_t n = std::min(seeds.size(), size_t(std::max(seedsAmount, 0)));
    int available = 0;
    std::vector<engine::Ref<Seed>> pickable;
    for (size_t k = 0; k < n; ++k) {
        Seed* seed = seeds[k].Get();
        if (seed == nullptr) continue;
        if ((seed->seedType == Type::Good || seed->seedType == Type::Bad || seed->seedType == Type::Respawn) &&
            seed->seedState == State::Default) {
            ++available;
        }
        const bool inReach = seed->seedType != Type::Bomb && seed->seedType != Type::UFO && !SeedPassed(seed);
        if (inReach) pickable.emplace_back(seed);
    }
    // One draw per target from what may still be picked: the same odds as drawing over the whole
    // ring until a pickable seed comes up, without a loop that might not end.
    std::vector<engine::Ref<Seed>> targets;
    int sum = 0;
    for (int wanted = std::min(available, 5); wanted > 0 && !pickable.empty(); --wanted) {
        const size_t k = size_t(engine::Random::Range(0, int(pickable.size())));
        targets.push_back(pickable[k]);
        sum += pickable[k]->seedType == Type::Bad ? 3 : 1;
        pickable.erase(pickable.begin() + std::ptrdiff_t(k));
    }
    StartSequence(BerryLaserSequence(laser, targets));
    return sum;
}

engine::Task BlackBerry::BerryLaserSequence(engine::Ref<Seed> laser, std::vector<engine::Ref<Seed>> targets) {
    LaserShow show(seedHolder, laserTemplate, laserBoomTemplate);
    show.beamsFaded = [this, targets] {
        CountStruck(*this, targets);
        FinishIfNoneLeft(*this);
    };
    show.strike = [](Seed& seed) {
        // A seed that went meanwhile (pecked, blown up) is left as it is: a bombed seed must not
        // start growing back, a pecked one is already doing so.
        if (seed.seedState == State::Eaten || seed.seedState == State::Respawn) return false;
        seed.StopSequence(seed.wormSequence);
        seed.WasEaten();
        return true;
    };
    return LaserSequence(LaserOrigin(*this, laser), std::move(targets), std::move(show));
}

void BlackBerry::BuildTemplate(engine::Node& root) {
    auto* berry = root.AddComponent<BlackBerry>();
    // The berry seen from its stem: the calyx in the middle, the drupelets in a ring round it.
    BuildRingTemplate(root, *berry, "berries/body", {1.5f, 1.5f}, "berries/calyx", {0.55f, 0.55f},
                      berry->middleSecond);
    berry->middle = berry->back;
    berry->back.Reset();
}

} // namespace game
