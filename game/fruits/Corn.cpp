/*
 * Lays out a ring of seeds, turns it and resolves what bombs and lasers do to it; other ring
 * fruits build on it by overriding its hooks. Settings must be applied before Init, which reads
 * the radius and seed numbers, draws a layout, copies one seed to each place and starts the insect
 * and worm sequences. From then on Update turns the seed holder and the bird's pivot separately.
 * Blasts and lasers settle the seed counts at once and leave the show to sequences.
 */
#include "game/fruits/Corn.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/core/task/Wait.h"
#include "engine/scene/ShapeRenderer.h"
#include "game/fruits/FruitInsect.h"
#include "game/fruits/FruitSection.h"
#include "game/fruits/SeedEffects.h"
#include "game/level/Hen.h"
#include "game/level/Insect.h"
#include "game/level/LayoutClock.h"
#include "game/level/CopyTemplate.h"

namespace game {
namespace {
using Type = Seed::SeedType;
using State = Seed::SeedState;

} // namespace

bool Corn::CheckSection(const nlohmann::json& section, std::string& field, std::string& problem) {
    return RingSection::Check(section, field, problem);
}

void Corn::ApplySettings(const LevelSettings& settings) {
    Level::ApplySettings(settings);
    RingSection::Read(settings.fruit).CopyTo(*this);
}

engine::Node* Corn::Copy(const std::string& templateName, engine::Node* parent) const {
    return CopyTemplate(templateName, parent);
}

// The fruit hook comes first because later steps depend on it: Durian puts its hull on there, and
// the insect sequence waits for the hull to go. Random draws made in the hook come before
// InitState, so they are not governed by the layout's seed. The starting total is taken last, once
// PlaceSeeds has counted.
void Corn::Init() {
    SpecialFruitSetup();
    for (engine::Node* picture : {middle.Get(), back.Get()}) {
        if (picture != nullptr) picture->localScale = {2 * radius, 2 * radius, 1};
    }
    if (Hen* hen = Hen::Instance()) hen->correction = {};
    engine::Random::InitState(uint32_t(LayoutClockSecond() * 1000));
    PlaceSeeds(RingLayout::Draw(WantedLayout()), Type::Good, false);
    if (insectPresent) StartSequence(InsectAppearSequence());
    if (tutorialType == TutorialType::TT_None) {
        wormSequence = StartSequence(WormSequence());
        wormCounter = 3;
    }
    goodSeedsOnStart = goodSeedCounter;
}

RingLayout::Wanted Corn::WantedLayout() const {
    RingLayout::Wanted wanted = RingLayout::WantedBy(*this, laserSeedsAmount, colorSeedsAmount);
    wanted.badNeighbours = GetFruitType() != FruitType::Pistachio;
    // The range is a fraction either side of 100: 0.1 gives widths from 90 to 110, and 0 makes all
    // places equally wide.
    const float r = GetSizeRandomizationRange();
    wanted.minWidth = (1 - r) * 100;
    wanted.maxWidth = (1 + r) * 100;
    return wanted;
}

// Relies on angles and angleSizes being filled before the loop, as SpecialSeedSetup looks up place
// k in them. A copy that fails or has no Seed is skipped, so an index into seeds can then be lower
// than its place in angles. Only seeds of the plain type raise goodSeedCounter.
void Corn::PlaceSeeds(const RingLayout& layout, Seed::SeedType plain, bool onlyPlainRegrow) {
    angleSizes = layout.angleSizes;
    angles = layout.angles;
    seeds.clear();
    badSeeds.clear();
    goodSeedCounter = 0;
    for (int k = 0; k < int(angles.size()); ++k) {
        engine::Node* node = Copy(seedTemplate, seedHolder.Get());
        Seed* seed = node != nullptr ? node->GetComponent<Seed>() : nullptr;
        if (seed == nullptr) continue;
        const Type type = layout.TypeOf(k, gameplayChangingSeedType, plain);
        if (type == Type::Bad) badSeeds.emplace_back(seed);
        if (type == plain) ++goodSeedCounter;
        // Set before InitType, so the seed already carries the mark when its type is initialised.
        if (onlyPlainRegrow) seed->notResp = type != Type::Bad && type != plain;
        seed->InitType(type);
        SpecialSeedSetup(seed, k);
        seeds.emplace_back(seed);
    }
}

void Corn::SpecialSeedSetup(Seed* seed, int n) {
    // Angles run clockwise from the top: 0 puts the seed at (0, radius), 90 at (radius, 0) turned
    // by -90, so its own up axis points outwards.
    const float a = angles[size_t(n)];
    const float w = angleSizes[size_t(n)];
    engine::Node& node = seed->Owner();
    node.localPosition = {radius * std::sin(a * engine::kDegToRad), radius * std::cos(a * engine::kDegToRad), 0};
    node.localRotation = -a;
    const float count = float(std::max(seedsAmount, 1));
    // The count cancels out, leaving radius * w / 18: a place 18 degrees wide gets a scale equal
    // to the radius, one of 36 degrees twice that. The lower bound of 1 on the count prevents a
    // division by zero.
    const float f = (20.0f / count) * radius * (w / (360.0f / count));
    node.localScale = {f, f, 1};
}

void Corn::Update() {
    if (!LevelPaused()) UpdateMovement();
}

engine::Node* Corn::GetHenHolder(engine::Vec3 initialPosition) {
    engine::Node* anchor = henHolder.Get();
    if (anchor == nullptr) return GetNode();
    anchor->localPosition = {0, -radius, 0};
    if (engine::Node* pivot = anchor->GetParent()) {
        const engine::Vec3 p = pivot->GetPosition();
        const float theta = std::atan2(initialPosition.y - p.y, initialPosition.x - p.x) * engine::kRadToDeg;
        // The anchor hangs straight below the pivot, at 270 degrees, so turning by the difference
        // brings it to the bird's side. A bird to the right has theta 0; the pivot turns by -270
        // and the anchor lands on the right.
        pivot->localRotation = theta - 270;
    }
    return anchor;
}

void Corn::UpdateMovement() {
    const float dt = engine::Time::DeltaTime();
    if (engine::Node* holder = seedHolder.Get()) holder->localRotation += speed * speedMultiplicator * dt;
    if (henHolder && henHolder->GetParent() != nullptr) henHolder->GetParent()->localRotation += henSpeed * dt;
    CircleInsect(insect.Get(), GetNode()->GetPosition(), radius, dt * speed * 2.5f);
}

void Corn::BombExplode(Seed* bomb) {
    const auto it = std::find(seeds.begin(), seeds.end(), engine::Ref<Seed>(bomb));
    if (it == seeds.end()) return;
    // Reaches two places to each side of the bomb; each seed hit is counted through the callback,
    // before the sequence shows anything.
    std::vector<engine::Ref<Seed>> neighbours = RingBlast(seeds, int(it - seeds.begin()), {1, 2, -1, -2}, bomb,
                                                          [this](Seed& seed) { CountBlasted(*this, seed); });
    StartSequence(ExplodeSequence(std::move(neighbours)));
}

engine::Task Corn::ExplodeSequence(std::vector<engine::Ref<Seed>> neighbours) {
    return BlowAway(std::move(neighbours));
}

int32_t Corn::LaserHuyak(Seed* laser) {
    std::vector<engine::Ref<Seed>> targets = DrawLaserTargets(seeds, 0, int(seeds.size()));
    for (const engine::Ref<Seed>& ref : targets) {
        Seed* seed = ref.Get();
        CountBlasted(*this, *seed);
        // Struck seeds are spent at once, though they show as eaten only when the beams fade:
        // nothing may peck, blow up, shoot or convert them meanwhile and count them again.
        seed->StopSequence(seed->wormSequence);
        seed->seedState = State::Eaten;
    }
    FinishIfNoneLeft(*this);
    StartSequence(LaserExplodeSequence(laser, targets));
    return int32_t(targets.size());
}

engine::Task Corn::LaserExplodeSequence(engine::Ref<Seed> laser, std::vector<engine::Ref<Seed>> targets) {
    LaserShow show(seedHolder, laserTemplate, laserBoomTemplate);
    // No check for eaten seeds here, unlike in BlackBerry: LaserHuyak has already set each target
    // to Eaten, so such a check would skip them all.
    show.strike = [](Seed& seed) {
        seed.WasEaten();
        return true;
    };
    return LaserSequence(LaserOrigin(*this, laser), std::move(targets), std::move(show));
}

engine::Task Corn::InsectAppearSequence() {
    engine::WaitUntil noHull{[this] { return !HullPresent(); }}; // named: see WormRounds
    co_await noHull;
    engine::Task drop = InsectAppear(*this, insectTemplate); // named: nothing owning in the co_await
    co_await std::move(drop);
}

engine::Task Corn::WormSequence() {
    WormRules rules;
    rules.afterHull = true;
    rules.waitOpened = true;
    return WormRounds(*this, std::move(rules));
}

void Corn::BuildTemplate(engine::Node& root) {
    engine::World& world = engine::World::Current();
    root.SetActive(false); // copies wake once the level flow has configured them
    auto* corn = root.AddComponent<Corn>();
    // The round cob is drawn in flat shapes until its own art is in: a husk ring and the core,
    // both a unit across and scaled to the seed circle at layout.
    auto disc = [&](const char* name, float across, engine::Color color, int order) {
        engine::Node* node = world.CreateNode(name, &root);
        auto* shape = node->AddComponent<engine::ShapeRenderer>();
        shape->radius = across / 2;
        shape->color = color;
        shape->draw.sortingOrder = order;
        return node;
    };
    // Init multiplies these by twice the radius. With radius 2 the back disc reaches 2.5 from the
    // centre and the middle one 1.6, so the seeds at 2 lie over the green band between them.
    engine::Node* backNode = disc("Back", 1.25f, engine::Color::FromBytes(0x7B, 0xB6, 0x3A), -2);
    engine::Node* middleNode = disc("Middle", 0.8f, engine::Color::FromBytes(0xF5, 0xC8, 0x4C), -1);
    engine::Node* holder = world.CreateNode("SeedHolder", &root);
    // The pivot hangs from the root, not the seed holder; otherwise the ring's turning would be
    // added to the bird's own.
    engine::Node* pivot = world.CreateNode("HenPivot", &root);
    engine::Node* anchor = world.CreateNode("HenHolder", pivot);
    corn->back = backNode;
    corn->middle = middleNode;
    corn->seedHolder = holder;
    corn->henHolder = anchor;
}

} // namespace game
