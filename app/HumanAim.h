#pragma once
#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/Ref.h"

namespace game {
class Level;
class Seed;
} // namespace game

namespace app {

struct HumanSkill {
    float timingError = 0.05f; // standard deviation of a tap against the moment aimed at, in s
    float commitAhead = 0.2f;  // a tap is decided this long before it lands
    float reaction = 0.25f;    // from seeing a still seed in front to the tap
    float caution = 4;         // a seed this many timing errors from a harmful one is let go by
    float patience = 3;        // seconds without a tap until any good seed is risked
    float inFog = 1.25f;       // the timing error grows by this in fog, where seeds are seen dimly
};

// Pecks as a person does: it watches the seed coming to the beak, judges when it will be in front,
// commits a moment before and taps with a timing error; a tap is never taken back. Its failures
// measure how hard a level is, where the sure-handed bot only proves it can be won.
class HumanAim {
public:
    explicit HumanAim(uint32_t seed, HumanSkill skill = {}) : random(seed), skill(skill) {}

    // Called once a frame with the beak's point; true when the tap lands in this frame.
    bool Update(const game::Level& level, float beakX, float beakY, float dt);
    // Play stood still (a pause, a hint, fire): what was seen before is no guide to what comes.
    void LookAway() { last.clear(), tapIn = -1; }
    // A tap made for something else (an insect, a hull) ends the wait for a chance all the same.
    void TappedElsewhere() { waited = 0; }

private:
    struct Watched {
        engine::ObjectId id;
        float distance;
        float wormOut; // how long its worm has been seen out
    };
    struct Sighting {
        const game::Seed* seed;
        float distance, rate;
        float in; // seconds until it is in front (negative: since); NaN when it stands still
        bool safe;
    };
    float Noise();
    void Look(const game::Level& level, float beakX, float beakY, float dt);
    bool Crowded(const Sighting& target, float caution) const;

    std::mt19937 random;
    HumanSkill skill;
    std::vector<Watched> last; // the seeds' distances in the frame before
    std::vector<Watched> now;
    std::vector<Sighting> sights;
    float tapIn = -1;  // time to the committed tap; negative when none
    float waited = 0;  // since the last tap
};

} // namespace app
