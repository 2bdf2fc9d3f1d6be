#include "app/HumanAim.h"

#include <cmath>

#include "game/fruits/PistachioSeed.h"
#include "game/level/Level.h"
#include "game/level/Seed.h"

namespace app {
namespace {
// Where in the reach a person aims: near the middle of the seed.
constexpr float aimDistance = 0.15f;
// Moving slower than this (reach-widths a second) is taken as standing still.
constexpr float stillRate = 0.5f;
constexpr float frontDistance = 0.4f;
// Faster than this (a seed flung out of a burst) nobody aims.
constexpr float flyingRate = 30;

// A worm about to go back in is not worth the risk.
constexpr float wormTrusted = game::Seed::wormShowTime - 1;

bool Safe(const game::Seed& seed, float wormOut) {
    using State = game::Seed::SeedState;
    if (!seed.IsOpened()) return false;
    // A shell seen starting to shut is let go, though it is open yet.
    if (const auto* shell = dynamic_cast<const game::PistachioSeed*>(&seed); shell && shell->IsClosing()) return false;
    if (seed.seedState == State::Hull) return true;
    if (seed.seedType != game::Seed::SeedType::Bad) return true;
    return seed.seedState == State::Worm && wormOut < wormTrusted;
}
} // namespace

float HumanAim::Noise() {
    // Box-Muller on the standard generator keeps runs the same with every library.
    const float u1 = std::max(1e-7f, float(random()) / float(std::mt19937::max()));
    const float u2 = float(random()) / float(std::mt19937::max());
    return std::sqrt(-2 * std::log(u1)) * std::cos(6.2831853f * u2);
}

void HumanAim::Look(const game::Level& level, float beakX, float beakY, float dt) {
    now.clear();
    sights.clear();
    for (const engine::Ref<game::Seed>& ref : level.GetAllSeeds()) {
        const game::Seed* seed = ref.Get();
        using State = game::Seed::SeedState;
        if (seed == nullptr || seed->seedState == State::Eaten || seed->seedState == State::Respawn) continue;
        if (!level.IsSeedAccesible(seed)) continue;
        const float d = seed->HowIsPointIn({beakX, beakY, 0});
        if (!std::isfinite(d)) continue;
        const Watched* seen = nullptr;
        for (const Watched& w : last) {
            if (w.id == seed->GetId()) seen = &w;
        }
        const bool worm = seed->seedState == State::Worm;
        now.push_back({seed->GetId(), d, worm ? (seen ? seen->wormOut + dt : wormTrusted) : 0});
        if (seen == nullptr) continue; // first sight: whether and how fast it moves is not known yet
        const float rate = (seen->distance - d) / dt;
        // Signed time to the middle of the reach: ahead when coming, behind when going away.
        const float in = std::fabs(rate) < stillRate ? NAN : (d - aimDistance) / rate;
        sights.push_back({seed, d, rate, in, Safe(*seed, now.back().wormOut)});
    }
    last.swap(now);
}

// A seed is crowded when a harmful one comes to the beak within `caution` seconds of it, or stands there.
bool HumanAim::Crowded(const Sighting& target, float caution) const {
    for (const Sighting& s : sights) {
        if (s.safe || s.seed == target.seed) continue;
        if (std::isnan(s.in) ? s.distance < 1.2f : std::fabs(s.in - target.in) < caution) return true;
    }
    return false;
}

bool HumanAim::Update(const game::Level& level, float beakX, float beakY, float dt) {
    Look(level, beakX, beakY, dt);
    waited += dt;
    if (tapIn >= 0) {
        tapIn -= dt;
        if (tapIn > 0) return false;
        tapIn = -1;
        waited = 0;
        return true;
    }
    const float error = skill.timingError * (level.HasFog() ? skill.inFog : 1);
    // A person takes more risks the longer the safe chances stay away.
    const float caution = skill.caution * error * std::max(0.0f, 1 - waited / skill.patience);
    const Sighting* coming = nullptr;
    const Sighting* still = nullptr;
    for (const Sighting& s : sights) {
        if (!s.safe) continue;
        if (!std::isnan(s.in) && s.in > 0 && s.distance > aimDistance && s.rate < flyingRate) {
            if (coming == nullptr || s.in < coming->in) coming = &s;
        } else if (std::isnan(s.in) && s.distance < frontDistance && (still == nullptr || s.distance < still->distance)) {
            still = &s;
        }
    }
    if (coming != nullptr && coming->in <= skill.commitAhead && !Crowded(*coming, caution)) {
        tapIn = std::max(0.0f, coming->in + error * Noise());
    } else if (coming == nullptr && still != nullptr && !Crowded(*still, caution)) {
        tapIn = skill.reaction + std::fabs(error * Noise());
    }
    return false;
}

} // namespace app
