#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/task/Task.h"
#include "game/level/Level.h"

namespace game {

// What the fruit kinds do the same way to their seeds: a bomb's blast, a laser's beams, worms.
// Each kind passes what differs (which seeds, how they are counted); the sequences run on the
// fruit that starts them and die with it.

bool Contains(const std::vector<int>& list, int value);
int IndexOf(const Level& fruit, const Seed* seed);
// Whether the game is paused (nothing on the fruit moves then).
bool LevelPaused();
// The seed a level's changing type makes: a saucer, fire or freeze.
Seed::SeedType ChangingSeedType(GameplayChangingSeedType type);
// Bad, a bomb, a laser or a colour seed by the first list seed i stands in; else `plain`.
Seed::SeedType ListedType(int i, const std::vector<int>& bad, const std::vector<int>& bombs,
                          const std::vector<int>& lasers, const std::vector<int>& colours, Seed::SeedType plain);
// Gone, eaten or growing back: out of reach of blasts and beams.
bool SeedPassed(const Seed* seed);

// Walks a closed ring from index `from` by each step and hands every seed still in play, once and
// never the bomb itself, to `hit` as it is reached. Returns them in that order.
std::vector<engine::Ref<Seed>> RingBlast(const std::vector<engine::Ref<Seed>>& seeds, int from,
                                         std::initializer_list<int> steps, const Seed* bomb,
                                         const std::function<void(Seed&)>& hit);
// The blast's count of one seed: a good one is eaten, a worm out of a bad one pays.
void CountBlasted(Level& fruit, Seed& seed);
// A nut's bomb: each seed `steps` from it round the ring cracks in place as it is reached, a
// good one in a state `eaten` accepts counted eaten; one reached twice has cracked already.
void CrackAround(Level& fruit, Seed* bomb, std::initializer_list<int> steps,
                 const std::function<bool(Seed::SeedState)>& eaten);
// Moves each piece by `step` (the piece, the frame's time) every frame for `duration` seconds;
// the pieces go when it ends.
engine::Task MovePieces(std::vector<engine::Ref<engine::Node>> pieces, float duration,
                        std::function<void(engine::Node&, float)> step);
// Seeds blown off by a bomb fly straight out along their own up for a second.
engine::Task FlyOutward(std::vector<engine::Ref<engine::Node>> pieces);
// Takes the seeds' pieces and flies them out.
engine::Task BlowAway(std::vector<engine::Ref<Seed>> seeds);

// Up to five seeds of seeds[start, end) still in play, drawn at random: as many as there are good
// or bad seeds waiting there.
std::vector<engine::Ref<Seed>> DrawLaserTargets(const std::vector<engine::Ref<Seed>>& seeds, int start, int end);
// How many seeds of [start, end) a beam strikes: the plain good and bad ones still waiting, five at most.
int LaserTargetsWanted(const std::vector<engine::Ref<Seed>>& seeds, int start, int end);
// After the beams: the struck seeds still waiting are counted eaten.
void CountStruck(Level& fruit, const std::vector<engine::Ref<Seed>>& targets);
// The level is lost once no good seed is left.
void FinishIfNoneLeft(const Level& fruit);

struct LaserShow {
    static constexpr float beamLength = 1; // seconds the beams show
    LaserShow(engine::Ref<engine::Node> parent, std::string beamTemplate, std::string boomTemplate)
        : parent(parent), beamTemplate(std::move(beamTemplate)), boomTemplate(std::move(boomTemplate)) {}

    engine::Ref<engine::Node> parent; // of the beams and blasts
    std::string beamTemplate, boomTemplate;
    std::function<void()> beamsFaded;    // when the beams have shown, before the blasts
    std::function<bool(Seed&)> strike;   // eats a struck seed; false leaves it without a blast
};
// Where a laser's beams start: at the laser seed, or the fruit's centre when it is gone.
engine::Vec3 LaserOrigin(const Level& fruit, const engine::Ref<Seed>& laser);
// A beam from `from` to each target, then a blast on each one struck; they go half a second later.
engine::Task LaserSequence(engine::Vec3 from, std::vector<engine::Ref<Seed>> targets, LaserShow show);

struct WormRules {
    // The seeds worms may come out of, seeds[first, end), asked again before each worm; all
    // of them when not given.
    std::function<std::pair<int, int>()> range;
    bool afterHull = false;  // no worm while the fruit's hull is on
    bool waitOpened = false; // the worm waits until its seed is open
    std::function<void(Seed&)> ready; // just before the worm comes out
};
// While the level has worms to give: one out of a random waiting bad seed every wormInterval.
engine::Task WormRounds(Level& fruit, WormRules rules);

} // namespace game
