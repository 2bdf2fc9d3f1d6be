/*
 * Holds the seed work that fruits share: finding and typing seeds, blasting a bomb's neighbours,
 * flying pieces off, firing lasers and sending worms out. The blasts walk the seed list as a
 * closed ring and report eaten seeds and worms to the fruit. The longer effects are tasks that
 * hold seeds by reference and test them again after waiting, because a seed can be eaten or gone
 * by then.
 */
#include "game/fruits/SeedEffects.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/task/Wait.h"
#include "game/level/CopyTemplate.h"
#include "game/level/Gameplay.h"
#include "game/level/OwnedPieces.h"

namespace game {
namespace {
using Type = Seed::SeedType;
using State = Seed::SeedState;

bool Holds(const std::vector<engine::Ref<Seed>>& list, Seed* seed) {
    return std::find(list.begin(), list.end(), engine::Ref<Seed>(seed)) != list.end();
}
} // namespace

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

int IndexOf(const Level& fruit, const Seed* seed) {
    for (size_t i = 0; i < fruit.seeds.size(); ++i) {
        if (fruit.seeds[i].Get() == seed) return int(i);
    }
    return -1;
}

bool LevelPaused() {
    const Gameplay* gameplay = Gameplay::Instance();
    // With no Gameplay running, the answer is that nothing is paused.
    return gameplay != nullptr && gameplay->IsPaused();
}

Seed::SeedType ChangingSeedType(GameplayChangingSeedType type) {
    // Whatever is neither saucer nor fire becomes Freeze, None included, so ask only for a seed
    // that was drawn as the changing one.
    return type == GameplayChangingSeedType::GCST_UFO    ? Type::UFO
           : type == GameplayChangingSeedType::GCST_Fire ? Type::Fire
                                                         : Type::Freeze;
}

Seed::SeedType ListedType(int i, const std::vector<int>& bad, const std::vector<int>& bombs,
                          const std::vector<int>& lasers, const std::vector<int>& colours, Type plain) {
    // The order of the tests settles an index that stands in two lists: bad beats bomb, bomb beats
    // laser, laser beats colour.
    if (Contains(bad, i)) return Type::Bad;
    if (Contains(bombs, i)) return Type::Bomb;
    if (Contains(lasers, i)) return Type::Laser;
    if (Contains(colours, i)) return Type::Color;
    return plain;
}

bool SeedPassed(const Seed* seed) {
    // A seed with its worm out has not passed and can still be hit.
    return seed == nullptr || seed->seedState == State::Eaten || seed->seedState == State::Respawn;
}

std::vector<engine::Ref<Seed>> RingBlast(const std::vector<engine::Ref<Seed>>& seeds, int from,
                                         std::initializer_list<int> steps, const Seed* bomb,
                                         const std::function<void(Seed&)>& hit) {
    std::vector<engine::Ref<Seed>> reached;
    const int count = int(seeds.size());
    if (count == 0) return reached;
    for (int step : steps) {
        // The double remainder keeps negative steps in range: from 1 with step -2 among 10 seeds,
        // -1 becomes 9.
        Seed* seed = seeds[size_t(((from + step) % count + count) % count)].Get();
        // On a small ring two steps can meet at one seed, as -1 and 2 do among three; the list of
        // reached seeds keeps it from being hit twice.
        if (SeedPassed(seed) || seed == bomb || Holds(reached, seed)) continue;
        reached.emplace_back(seed);
        hit(*seed);
    }
    return reached;
}

// Call this before the seed's state changes, since a worm is counted only while the state still
// says it is out.
void CountBlasted(Level& fruit, Seed& seed) {
    if (seed.IsGoodKind()) {
        fruit.GoodSeedEaten();
    } else if (seed.seedType == Type::Bad && seed.seedState == State::Worm) {
        fruit.WormEaten(seed.wormSize);
    }
}

void CrackAround(Level& fruit, Seed* bomb, std::initializer_list<int> steps,
                 const std::function<bool(Seed::SeedState)>& eaten) {
    const std::vector<engine::Ref<Seed>>& seeds = fruit.seeds;
    const int count = int(seeds.size());
    const int i = IndexOf(fruit, bomb);
    // A bomb that is not on this fruit does nothing, not even explode.
    if (i < 0) return;
    bomb->Explode();
    for (int step : steps) {
        Seed* seed = seeds[size_t(((i + step) % count + count) % count)].Get();
        if (seed == nullptr) continue;
        // Counting comes before Explode, which may overwrite the state these tests read. The
        // caller's test picks the states in which a good seed counts, but every neighbour present
        // explodes, counted or not.
        if (seed->seedType == Type::Good && eaten(seed->seedState)) {
            fruit.GoodSeedEaten();
        } else if (seed->seedType == Type::Bad && seed->seedState == State::Worm) {
            fruit.WormEaten(seed->wormSize);
        }
        seed->Explode();
    }
}

// The list and the step are taken by value so that they live in the task across its waits.
engine::Task MovePieces(std::vector<engine::Ref<engine::Node>> nodes, float duration,
                        std::function<void(engine::Node&, float)> step) {
    OwnedPieces pieces;
    for (const engine::Ref<engine::Node>& node : nodes) pieces.Add(node.Get());
    float timer = 0;
    while (timer < duration) {
        // The last step is cut so the steps add up to the duration exactly: frames of 0.3 over 1
        // second give 0.3, 0.3, 0.3 and 0.1.
        const float dt = std::min(engine::Time::DeltaTime(), duration - timer);
        timer += dt;
        for (const engine::Ref<engine::Node>& ref : pieces.Nodes()) {
            if (engine::Node* piece = ref.Get()) step(*piece, dt);
        }
        co_await engine::NextFrame{};
    }
}

engine::Task FlyOutward(std::vector<engine::Ref<engine::Node>> nodes) {
    return MovePieces(std::move(nodes), 1, [](engine::Node& piece, float dt) {
        // The direction is the piece's own upward axis: unturned it flies up, turned by 90 degrees
        // it flies left. At 10 units a second for one second it covers 10 units.
        const float z = piece.GetRotation() * engine::kDegToRad;
        piece.SetPosition(piece.GetPosition() + engine::Vec3{std::sin(-z), std::cos(-z), 0} * (dt * 10));
    });
}

engine::Task BlowAway(std::vector<engine::Ref<Seed>> seeds) {
    std::vector<engine::Ref<engine::Node>> pieces;
    for (const engine::Ref<Seed>& ref : seeds) {
        if (Seed* seed = ref.Get()) pieces.emplace_back(seed->TakeSeed());
    }
    engine::Task fly = FlyOutward(std::move(pieces)); // named: nothing owning is left in the co_await
    co_await std::move(fly);
}

// Looks at seeds from start up to but not including end, and both must lie within the list. Eight
// resting good or bad seeds give 5 targets, three give 3.
int LaserTargetsWanted(const std::vector<engine::Ref<Seed>>& seeds, int start, int end) {
    int available = 0;
    for (int i = start; i < end; ++i) {
        const Seed* seed = seeds[size_t(i)].Get();
        if (seed != nullptr && (seed->seedType == Type::Good || seed->seedType == Type::Bad) &&
            seed->seedState == State::Default) {
            ++available;
        }
    }
    return std::min(available, 5);
}

std::vector<engine::Ref<Seed>> DrawLaserTargets(const std::vector<engine::Ref<Seed>>& seeds, int start, int end) {
    // Every seed counted is in play, so the draws end.
    const int wanted = LaserTargetsWanted(seeds, start, end);
    std::vector<engine::Ref<Seed>> targets;
    while (int(targets.size()) < wanted) {
        Seed* seed = seeds[size_t(engine::Random::Range(start, end))].Get();
        if (SeedPassed(seed) || Holds(targets, seed)) continue;
        targets.emplace_back(seed);
    }
    return targets;
}

void CountStruck(Level& fruit, const std::vector<engine::Ref<Seed>>& targets) {
    // One pecked or blown up meanwhile was counted then.
    for (const engine::Ref<Seed>& ref : targets) {
        if (ref && ref->seedState == State::Default && ref->IsGoodKind()) fruit.GoodSeedEaten();
    }
}

// Call after the counts are brought up to date; a level with good seeds left is untouched.
void FinishIfNoneLeft(const Level& fruit) {
    if (fruit.goodSeedCounter > 0) return;
    if (Gameplay* gameplay = Gameplay::Instance()) gameplay->Finish(false);
}

engine::Vec3 LaserOrigin(const Level& fruit, const engine::Ref<Seed>& laser) {
    // The laser seed may be gone by now, and then the beams start from the fruit's own position.
    return laser ? laser->GetNode()->GetPosition() : fruit.GetNode()->GetPosition();
}

engine::Task LaserSequence(engine::Vec3 from, std::vector<engine::Ref<Seed>> targets, LaserShow show) {
    OwnedPieces beams;
    const engine::Vec3 l = from;
    for (const engine::Ref<Seed>& ref : targets) {
        // A target that is gone takes the laser's position, which gives its beam zero length and
        // so zero scale.
        const engine::Vec3 t = ref ? ref->GetNode()->GetPosition() : l;
        engine::Node* beam = CopyTemplate(show.beamTemplate, show.parent.Get());
        if (beam == nullptr) continue;
        // The beam is centred halfway between laser and target and turned along the line joining
        // them. Its scale is a quarter of the distance, so 4 units give a scale of 1.
        beam->SetPosition(t + (l - t) / 2);
        beam->SetRotation(std::atan2(l.y - t.y, l.x - t.x) * engine::kRadToDeg);
        beam->localScale = engine::Vec3::One() * (engine::Vec2::Distance(l.XY(), t.XY()) * 0.25f);
        beams.Add(beam);
    }
    float timer = 0;
    while (timer < LaserShow::beamLength) {
        timer = std::min(timer + engine::Time::DeltaTime(), LaserShow::beamLength);
        co_await engine::NextFrame{};
    }
    if (show.beamsFaded) show.beamsFaded();
    OwnedPieces blasts;
    for (const engine::Ref<Seed>& ref : targets) {
        Seed* seed = ref.Get();
        // The strike decides whether the seed was hit, and a refusal means no blast. It must leave
        // the seed's node alive, because the blast is placed there.
        if (seed == nullptr || !show.strike(*seed)) continue;
        if (engine::Node* blast = CopyTemplate(show.boomTemplate, show.parent.Get())) {
            blast->SetPosition(seed->GetNode()->GetPosition());
            blast->SetRotation(0);
            blasts.Add(blast);
        }
    }
    // The beams go once the blasts stand, and the blasts are held through the half second that
    // follows.
    beams.Clear();
    co_await engine::WaitSeconds{0.5f};
}

// Sends worms out one round at a time while the level's wormCounter is above 0. The task keeps a
// plain pointer to the fruit, so the fruit must outlive it.
engine::Task WormRounds(Level& fruit, WormRules rules) {
    Level* level = &fruit;
    if (rules.afterHull) {
        engine::WaitUntil noHull{[level] { return !level->HullPresent(); }}; // named: see below
        co_await noHull;
    }
    co_await engine::WaitSeconds{Level::wormStartInterval};
    while (level->wormCounter > 0) {
        // Counted, then walked to the one drawn: no list is built while the level plays.
        const std::vector<engine::Ref<Seed>>& seeds = level->seeds;
        // The range is asked for anew each round, so it can follow the row in play; it is then cut
        // to the seeds that exist.
        const auto [from, to] = rules.range ? rules.range() : std::pair<int, int>{0, int(seeds.size())};
        const int first = std::max(from, 0), end = std::min(to, int(seeds.size()));
        auto isCandidate = [&](int i) {
            const Seed* seed = seeds[size_t(i)].Get();
            return seed != nullptr && seed->seedType == Type::Bad && seed->seedState == State::Default;
        };
        int count = 0;
        for (int i = first; i < end; ++i) count += isCandidate(i) ? 1 : 0;
        // With no resting bad seed in range the rounds end for good, even if worms remain to be
        // counted.
        if (count == 0) co_return;
        int pick = engine::Random::Range(0, count);
        engine::Ref<Seed> chosen;
        for (int i = first; i < end; ++i) {
            // The pick falls only on candidates: with three of them and a pick of 1, the first
            // lowers it to 0 and the second is chosen.
            if (isCandidate(i) && pick-- == 0) {
                chosen = seeds[size_t(i)];
                break;
            }
        }
        if (rules.waitOpened) {
            // A named wait: g++ 12 destroys a co_awaited temporary twice when it owns heap state.
            engine::WaitUntil opened{[chosen] { return !chosen || chosen->IsOpened(); }};
            co_await opened;
        }
        // The seed may have been eaten or destroyed while its opening was awaited; the round then
        // passes without a worm and the usual interval follows.
        if (chosen && chosen->seedState == State::Default) {
            if (rules.ready) rules.ready(*chosen);
            chosen->WormGetOut();
        }
        co_await engine::WaitSeconds{Level::wormInterval};
    }
}

} // namespace game
