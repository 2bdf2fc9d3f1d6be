/*
 * Lays out a closed ring of seeds and closes it up as they are consumed. Init draws the layout and
 * copies the seeds, Start refreshes them, and Update turns the seed holder and the bird's pivot,
 * each at its own speed. After that a seed leaves the ring through ShrinkFruit, which erases the
 * same index from seeds and angleSizes and recomputes radius, bird speed and places. Indices go
 * stale with each such call, so the bomb and laser sequences carry Refs and let ShrinkFruit look
 * the seed up again.
 */
#include "game/fruits/Shrink.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/scene/ShapeRenderer.h"
#include "engine/scene/SkeletonPlayer.h"
#include "engine/scene/SpriteRenderer.h"
#include "game/fruits/FruitInsect.h"
#include "game/fruits/FruitSection.h"
#include "game/fruits/RingLayout.h"
#include "game/fruits/SeedEffects.h"
#include "game/level/Hen.h"
#include "game/level/Insect.h"
#include "game/level/LayoutClock.h"
#include "game/level/CopyTemplate.h"

namespace game {
namespace {
using Type = Seed::SeedType;
using State = Seed::SeedState;

// Cherry stones rather than kernels: the ring's own looks over the shared seed.
void Dress(Seed& seed) {
    auto region = [](const engine::Ref<engine::Node>& part, const char* name) {
        if (engine::Node* node = part.Get()) {
            if (auto* sprite = node->GetComponent<engine::SpriteRenderer>()) sprite->region = name;
        }
    };
    region(seed.good, "cherry/good");
    region(seed.eatenGood, "cherry/eaten");
}
} // namespace

bool Shrink::CheckSection(const nlohmann::json& section, std::string& field, std::string& problem) {
    return RingSection::Check(section, field, problem, 20);
}

void Shrink::ApplySettings(const LevelSettings& settings) {
    Level::ApplySettings(settings);
    RingSection::Read(settings.fruit).CopyTo(*this);
}

void Shrink::Init() {
    seedsAmount = std::max(seedsAmount, 1);
    const int n = seedsAmount;
    // The full-ring values ShrinkFruit scales from. It starts from these each time and not from
    // the current radius and speed, so repeated shrinking does not compound.
    radiusStart = radius;
    speedStart = henSpeed;
    seedsOnStart = float(n);
    if (engine::Node* picture = middle.Get()) picture->localScale = {2 * radius, 2 * radius, 1};
    if (Hen* hen = Hen::Instance()) hen->correction = {};
    // Has to come before the layout is drawn, so that the clock value alone sets the generator's
    // state for it.
    engine::Random::InitState(uint32_t(LayoutClockSecond() * 1000));

    // Plain stones' shares from 90 to 110; the changing seed, bombs and lasers turn their neighbours bad.
    const RingLayout layout = RingLayout::Draw(RingLayout::WantedBy(*this, laserSeedsAmount, colorSeedsAmount));
    badSeedsNumbers = layout.bad;
    bombNumbers = layout.bombs;
    laserNumbers = layout.lasers;
    colorNumbers = layout.colours;
    gameplayChangingSeedNumber = layout.changing;
    angleSizes = layout.angleSizes;
    angles = layout.angles;
    sizeSum = layout.sizeSum;

    seeds.clear();
    badSeeds.clear();
    goodSeedCounter = 0;
    for (int k = 0; k < n; ++k) {
        engine::Node* node = CopyTemplate(seedTemplate, seedHolder.Get());
        Seed* seed = node != nullptr ? node->GetComponent<Seed>() : nullptr;
        if (seed == nullptr) continue;
        Dress(*seed);
        const Type type = layout.TypeOf(k, gameplayChangingSeedType, Type::Good);
        if (type == Type::Bad) badSeeds.emplace_back(seed);
        if (type == Type::Good) ++goodSeedCounter;
        seed->InitType(type);
        seeds.emplace_back(seed);
        PlaceSeed(*seed, angles[size_t(k)], angleSizes[size_t(k)], n);
    }
    seedsAmount = int32_t(seeds.size()); // a template that failed to copy leaves no hole in the ring
    if (insectPresent) StartSequence(InsectAppear(*this, insectTemplate));
    wormSequence = StartSequence(WormRounds(*this, {}));
    goodSeedsOnStart = goodSeedCounter;
    wormCounter = 3;
}

// Angles run clockwise from the top, so a seed's own down points at the centre. The count cancels
// out of the scale, leaving radius * width / 18: radius 3 and width 18 give 3. With half the ring
// gone, radius 1.5 and width 36 give 3 again, so seeds keep about their size.
void Shrink::PlaceSeed(Seed& seed, float angle, float width, int count) const {
    engine::Node& node = seed.Owner();
    const float a = angle * engine::kDegToRad;
    node.localPosition = {radius * std::sin(a), radius * std::cos(a), 0};
    node.localRotation = -angle;
    const float n = float(std::max(count, 1));
    const float f = (20.0f / n) * (radius * (width / (360.0f / n)));
    node.localScale = {f, f, 1};
    // The line lives in the node's scaled space: dividing by f makes it end at the ring's centre,
    // and a zero scale cannot be divided by.
    if (engine::LineRenderer* line = seed.lineRend.Get(); line != nullptr && f != 0) {
        line->points = {{0, 0}, {0, -radius / f}};
    }
}

void Shrink::Start() {
    for (const engine::Ref<Seed>& ref : seeds) {
        Seed* seed = ref.Get();
        if (seed == nullptr) continue;
        seed->UpdateVisual();
        const float f = seed->Owner().localScale.x;
        if (engine::LineRenderer* line = seed->lineRend.Get(); line != nullptr && f != 0) {
            line->points = {{0, 0}, {0, -radius / f}};
        }
    }
}

void Shrink::ShrinkFruit(Seed* seedEaten) {
    const auto it = std::find(seeds.begin(), seeds.end(), engine::Ref<Seed>(seedEaten));
    if (it == seeds.end()) return;
    const size_t i = size_t(it - seeds.begin());
    --seedsAmount;
    if (seedsAmount <= 0) {
        // The last seed keeps its entry in seeds while the count reads 0, so a walk over the ring
        // must heed both, as LaserHuyak does.
        seedsAmount = 0;
        return; // the last seed stays where it is
    }
    // The widths left are stretched to fill 360 again: when four seeds of 90 lose one, sizeSum is
    // 270 and the others become 90 * 360 / 270 = 120.
    sizeSum = 360 - angleSizes[i];
    angleSizes.erase(angleSizes.begin() + long(i));
    for (float& w : angleSizes) w *= 360.0f / sizeSum;
    seeds.erase(seeds.begin() + long(i));
    radius = radiusStart * float(seeds.size()) / seedsOnStart;
    if (engine::Node* anchor = henHolder.Get()) anchor->localPosition = {0, -radius, 0};
    const float eaten = std::clamp((seedsOnStart - float(seedsAmount)) / seedsOnStart, 0.0f, 1.0f);
    // Linear in the share eaten: a multiplier of 2 with half the ring gone gives 1.5 times the
    // starting speed.
    henSpeed = speedStart * ((speedMultiplicator - 1) * eaten + 1);
    float angle = 0;
    for (size_t k = 0; k < seeds.size() && k < angleSizes.size(); ++k) {
        angle = k == 0 ? angleSizes[0] / 2 : angle + angleSizes[k - 1] / 2 + angleSizes[k] / 2;
        if (Seed* seed = seeds[k].Get()) PlaceSeed(*seed, angle, angleSizes[k], seedsAmount);
    }
}

void Shrink::Update() {
    if (!LevelPaused()) UpdateMovement();
}

void Shrink::UpdateMovement() {
    const float dt = engine::Time::DeltaTime();
    if (engine::Node* holder = seedHolder.Get()) holder->localRotation += speed * dt;
    if (henHolder && henHolder->GetParent() != nullptr) henHolder->GetParent()->localRotation += henSpeed * dt;
    CircleInsect(insect.Get(), GetNode()->GetPosition(), radius, dt * speed * 2.5f);
}

engine::Node* Shrink::GetHenHolder(engine::Vec3 initialPosition) {
    engine::Node* anchor = henHolder.Get();
    if (anchor == nullptr) return GetNode();
    anchor->localPosition = {0, -radius, 0};
    if (engine::Node* pivot = anchor->GetParent()) {
        const Hen* hen = Hen::Instance();
        const engine::Vec3 bird = hen != nullptr ? hen->GetNode()->GetPosition() : initialPosition;
        const engine::Vec3 p = pivot->GetPosition();
        // The anchor hangs at -90 degrees, so the pivot needs the bird's direction plus 90, the
        // same turn as minus 270. A bird straight to the right (0) gives -270, which swings the
        // anchor from below to the right, where the bird already is.
        pivot->localRotation = std::atan2(bird.y - p.y, bird.x - p.x) * engine::kRadToDeg - 270;
    }
    return anchor;
}

void Shrink::BombExplode(Seed* bomb) {
    const auto it = std::find(seeds.begin(), seeds.end(), engine::Ref<Seed>(bomb));
    if (it == seeds.end()) return;
    const int i = int(it - seeds.begin());
    ShrinkFruit(bomb); // the ring closes first: the seeds after the bomb now start at i
    // With the bomb at 5, old seeds 6 and 7 now sit at 5 and 6, so these steps reach two seeds on
    // each side. The bomb is still passed along because, as the last seed, it would have stayed in
    // the ring.
    std::vector<engine::Ref<Seed>> neighbours =
        RingBlast(seeds, i, {0, 1, -1, -2}, bomb, [this](Seed& seed) { CountBlasted(*this, seed); });
    StartSequence(ExplodeSequence(std::move(neighbours)));
}

engine::Task Shrink::ExplodeSequence(std::vector<engine::Ref<Seed>> neighbours) {
    std::vector<engine::Ref<engine::Node>> pieces;
    // These seeds were counted when RingBlast reached them; here they only give up their pieces
    // and leave the ring.
    for (const engine::Ref<Seed>& ref : neighbours) {
        Seed* seed = ref.Get();
        if (seed == nullptr) continue;
        pieces.emplace_back(seed->TakeSeed());
        ShrinkFruit(seed);
    }
    engine::Task fly = FlyOutward(std::move(pieces)); // named: nothing owning in the co_await
    co_await std::move(fly);
}

// Returns the score at once, though the targets are counted eaten only after the beams fade. Two
// bad and three good ones score 2 * 3 + 3 = 9.
int32_t Shrink::LaserHuyak(Seed* laser) {
    ShrinkFruit(laser);
    // If the laser was the last seed, it is still in seeds but seedsAmount is 0, so n is 0 and
    // there is nothing to pick.
    const int n = std::min(int(seeds.size()), std::max(seedsAmount, 0));
    const int wanted = LaserTargetsWanted(seeds, 0, n);
    std::vector<engine::Ref<Seed>> targets;
    auto pickable = [&](Seed* seed) {
        return !SeedPassed(seed) && seed != laser &&
               std::find(targets.begin(), targets.end(), engine::Ref<Seed>(seed)) == targets.end();
    };
    // Random draws first; should they keep missing, the ring is walked in order, so picking ends.
    for (int draws = 0; int(targets.size()) < wanted && draws < 1000; ++draws) {
        Seed* seed = seeds[size_t(engine::Random::Range(0, n))].Get();
        if (pickable(seed)) targets.emplace_back(seed);
    }
    for (int k = 0; k < n && int(targets.size()) < wanted; ++k) {
        if (pickable(seeds[size_t(k)].Get())) targets.emplace_back(seeds[size_t(k)].Get());
    }
    int32_t score = 0;
    for (const engine::Ref<Seed>& ref : targets) score += ref->seedType == Type::Bad ? 3 : 1;
    StartSequence(LaserExplodeSequence(laser, targets));
    return score;
}

engine::Task Shrink::LaserExplodeSequence(engine::Ref<Seed> laser, std::vector<engine::Ref<Seed>> targets) {
    LaserShow show(seedHolder, laserTemplate, laserBoomTemplate);
    // Only now are the struck seeds counted: one pecked meanwhile was counted by its peck.
    show.beamsFaded = [this, targets] {
        CountStruck(*this, targets);
        FinishIfNoneLeft(*this);
    };
    show.strike = [this](Seed& seed) {
        seed.StopSequence(seed.wormSequence); // a worm out of a struck seed goes with it, unpaid
        seed.WasEaten();
        ShrinkFruit(&seed); // the ring closes round it; the seed itself stays where the blast goes
        return true;
    };
    // The vector can be moved because beamsFaded holds its own copy. ShrinkFruit does not move the
    // seed it drops, so the beams start where the laser stood.
    return LaserSequence(LaserOrigin(*this, laser), std::move(targets), std::move(show));
}

void Shrink::BuildTemplate(engine::Node& root) {
    engine::World& world = engine::World::Current();
    root.SetActive(false); // copies wake once the level flow has configured them
    auto* shrink = root.AddComponent<Shrink>();
    // The cherry sits in the middle, a unit across and scaled to the ring once at layout; the
    // ring then closes in over its face.
    engine::Node* middleNode = world.CreateNode("Middle", &root);
    auto* picture = middleNode->AddComponent<engine::SpriteRenderer>();
    picture->atlas = "fruits";
    picture->region = "cherry/middle";
    picture->size = {1, 1};
    picture->draw.sortingOrder = -2;
    engine::Node* holder = world.CreateNode("SeedHolder", &root);
    engine::Node* pivot = world.CreateNode("HenPivot", &root);
    // Must hang under the pivot: UpdateMovement and GetHenHolder turn the anchor's parent to carry
    // the bird.
    engine::Node* anchor = world.CreateNode("HenHolder", pivot);
    shrink->middle = middleNode;
    shrink->seedHolder = holder;
    shrink->henHolder = anchor;
}

} // namespace game
