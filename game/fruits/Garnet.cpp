/*
 * Runs a fruit whose seeds sit in nested rings that are cleared from the outside in. Init lays out
 * the rings with random types and widths, and currentRow then marks the ring in play, though a
 * bomb also reaches the next one in. Good seeds are counted per ring; when the current count
 * reaches 0, CheckCurrentRow lets the ring fall and AdvanceRow moves the bird, the flesh and the
 * worm rounds inward. The index arithmetic relies on `seeds` being in the row order of Rows().
 */
#include "game/fruits/Garnet.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/fruits/GarnetLook.h"
#include "engine/scene/SkeletonPlayer.h"
#include "engine/scene/SpriteRenderer.h"
#include "game/level/Hen.h"
#include "game/level/Insect.h"
#include "game/level/LayoutClock.h"
#include "game/level/Parts.h"

namespace game {
namespace {
using Type = Seed::SeedType;
using State = Seed::SeedState;
} // namespace

bool Garnet::CheckSection(const nlohmann::json& section, std::string& field, std::string& problem) {
    if (!FruitRows::Check(section, field, problem) || !CheckInsectField(section, field, problem)) return false;
    if (auto it = section.find("radiusShift"); it != section.end()) {
        if (!it->is_number() || !(it->get<double>() > 0) || it->get<double>() > 10) {
            field = "radiusShift";
            problem = "must be a number above 0 and at most 10";
            return false;
        }
    }
    return true;
}

void Garnet::ApplySettings(const LevelSettings& settings) {
    RowFruit::ApplySettings(settings);
    radiusShift = settings.fruit.value("radiusShift", 0.35f);
}

void Garnet::Init() {
    // A level without row lists becomes one ring of at least one seed, so there is a last ring for
    // AdvanceRow to stop at.
    if (seedsOnRadiuses.empty()) seedsOnRadiuses = {std::max(seedsAmount, 1)};
    KeepRows();
    const FruitRows& rows = Rows();
    if (engine::Node* flesh = middle.Get()) flesh->localScale = {2.3f * radius, 2.3f * radius, 1};
    if (engine::Node* skin = rind.Get()) skin->localScale = {2.7f * radius, 2.7f * radius, 1};
    if (henHolder) henHolder->localPosition = {0, -radius, 0};
    goodSeedsOnRadiuses.assign(size_t(rows.Count()), 0);
    if (Hen* hen = Hen::Instance()) hen->correction = {};
    // The same clock value repeats the same layout, so adding or reordering random draws below
    // changes what a value gives.
    engine::Random::InitState(uint32_t(LayoutClockSecond() * 1000));
    seeds.clear();
    badSeeds.clear();
    goodSeedCounter = 0;
    currentRow = 0;
    // Outermost first, because LayOutRow appends to `seeds` and Rows() numbers them in that order.
    for (int r = 0; r < rows.Count(); ++r) LayOutRow(r, rows);
    CheckCurrentRow(); // a ring laid out without good seeds has nothing to peck
    if (insectPresent) StartSequence(InsectAppear(*this, insectTemplate));
    wormSequence = StartSequence(WormSequence());
    goodSeedsOnStart = goodSeedCounter;
    wormCounter = 3;
}

// Fills one ring in three steps: special and bad seeds are drawn as lists of whole-fruit indices,
// widths are drawn and scaled to a full circle, then the seeds are copied, typed and placed. The
// lists must come before the widths, because special seeds have a fixed one.
void Garnet::LayOutRow(int row, const FruitRows& rows) {
    const int n = rows.seeds[size_t(row)];
    const int start = rows.Start(row);
    const int end = start + n;
    std::vector<int> bad, bombs, lasers, colours;
    // The ring is closed, so a bomb or laser at its seam is flanked like any other: its missing
    // neighbour is the seed at the ring's other end.
    auto wrap = [start, end](int i) { return i >= end ? start : i < start ? end - 1 : i; };
    int s = -1;
    // Only the outer ring has this slot. There `start` is 0, so `s` serves both as a slot and as a
    // whole-fruit index; its two neighbours become bad seeds.
    if (row == 0 && gameplayChangingSeedType != GameplayChangingSeedType::GCST_None) {
        s = engine::Random::Range(0, n);
        bad.push_back(wrap(s + 1));
        bad.push_back(wrap(s - 1));
    }
    auto nearAny = [n](const std::vector<int>& list, int k) {
        return std::any_of(list.begin(), list.end(), [&](int e) { return NearInRow(e, k, n); });
    };
    auto place = [&](std::vector<int>& list, int wanted, bool flanked, auto rejected) {
        // The limit on draws means a crowded ring gets fewer specials instead of looping forever.
        for (int draws = 0; int(list.size()) < wanted && draws < 100; ++draws) {
            const int k = engine::Random::Range(start, end);
            // Keeps specials away from the changing slot and its flanks: s = 10 refuses 7 to 13.
            if (std::abs(s - k) <= 3 || rejected(k)) continue;
            list.push_back(k);
            if (flanked) {
                bad.push_back(wrap(k + 1));
                bad.push_back(wrap(k - 1));
            }
        }
    };
    // Lasers keep clear of bombs, and colours of both, so the order of these calls matters.
    place(bombs, rows.bombs[size_t(row)], true, [&](int k) { return nearAny(bombs, k); });
    place(lasers, rows.lasers[size_t(row)], true, [&](int k) { return nearAny(lasers, k) || nearAny(bombs, k); });
    place(colours, rows.colours[size_t(row)], false, [&](int k) { return nearAny(lasers, k) || nearAny(bombs, k); });
    // Flanking seeds already count towards the wanted number: 5 bad seeds with one bomb leave 3 to
    // draw.
    for (int draws = 0; int(bad.size()) < rows.bad[size_t(row)] && draws < 100; ++draws) {
        const int k = engine::Random::Range(start, end);
        if (k == s || Contains(bad, k) || Contains(colours, k) || Contains(bombs, k) || Contains(lasers, k)) continue;
        bad.push_back(k);
    }

    std::vector<float> widths;
    float sum = 0;
    for (int j = 0; j < n; ++j) {
        const int i = start + j;
        const bool fixed = Contains(bombs, i) || Contains(lasers, i) || Contains(colours, i) || j == s;
        widths.push_back(fixed ? 100.0f : engine::Random::Range(90.0f, 110.0f));
        sum += widths.back();
    }
    // Each row lies radiusShift further in: radius 2 and a shift of 0.35 put row 2 at 1.3. The
    // floor keeps a deep ring above zero.
    const float ring = std::max(radius - radiusShift * float(row), 0.05f);
    float angle = 0;
    for (int j = 0; j < n; ++j) {
        const int i = start + j;
        const float w = widths[size_t(j)] * 360.0f / sum;
        const float previous = j == 0 ? 0 : widths[size_t(j - 1)] * 360.0f / sum;
        // Angles mark seed centres, so a step is half the previous width plus half of this one:
        // twenty equal seeds are 18 degrees wide and sit at 9, 27, 45 and so on.
        angle = j == 0 ? w / 2 : angle + previous / 2 + w / 2;
        engine::Node* node = CopyTemplate(seedTemplate, seedHolder.Get());
        Seed* seed = node != nullptr ? node->GetComponent<Seed>() : nullptr;
        if (seed == nullptr) continue;
        DressGarnetSeed(*seed);
        Type type = ListedType(i, bad, bombs, lasers, colours, Type::Good);
        // The draws avoid the changing slot, so it comes back as Good and gets its real type here,
        // before good seeds are counted.
        if (type == Type::Good && j == s) type = ChangingSeedType(gameplayChangingSeedType);
        if (type == Type::Bad) badSeeds.emplace_back(seed);
        if (type == Type::Good) {
            ++goodSeedsOnRadiuses[size_t(row)];
            ++goodSeedCounter;
        }
        seed->isOnTopRadius = row == 0;
        seed->InitType(type);
        seeds.emplace_back(seed);
        const float a = angle * engine::kDegToRad;
        // The angle runs clockwise from the top: 90 degrees lies at x = ring, y = 0, and the
        // negative rotation turns the seed's upper side outward.
        node->localPosition = {ring * std::sin(a), ring * std::cos(a), 0};
        node->localRotation = -angle;
        const float f = ring * w / 18;
        node->localScale = {f, f, 1};
        // The last argument is the smaller of 1.36 times the seed's arc and 1.53 times the ring
        // spacing. Ring 2, 18 degrees and spacing 0.35 give 0.85 against 0.54, so the spacing
        // decides.
        FitGarnetSeed(*seed, f, std::min(1.36f * ring * w * engine::kDegToRad, 1.53f * radiusShift));
        SpecialSeedSetup(seed);
    }
}

void Garnet::Update() {
    if (LevelPaused()) return;
    const float dt = engine::Time::DeltaTime();
    const float a = AnchorDistance();
    // Seeds and bird turn faster as this distance shrinks: radius 2 and distance 1 give 3 / 2 =
    // 1.5. The floor keeps the divisor positive.
    const float g = (radius + 1) / std::max(a + 1, 0.05f);
    if (engine::Node* holder = seedHolder.Get()) holder->localRotation += dt * speed * g;
    if (henHolder && henHolder->GetParent() != nullptr) henHolder->GetParent()->localRotation += g * henSpeed * dt;
    CircleInsect(insect.Get(), GetNode()->GetPosition(), a, dt * speed * 2.5f);
}

engine::Node* Garnet::GetHenHolder(engine::Vec3 initialPosition) {
    engine::Node* anchor = henHolder.Get();
    if (anchor == nullptr) return GetNode();
    // On the outer ring, or on the first ring that has something to peck.
    anchor->localPosition = {0, -radius + radiusShift * 1.1f * float(currentRow), 0};
    if (engine::Node* pivot = anchor->GetParent()) {
        const engine::Vec3 p = pivot->GetPosition();
        const float theta = std::atan2(initialPosition.y - p.y, initialPosition.x - p.x) * engine::kRadToDeg;
        // The anchor hangs below the pivot, at 270 degrees, so that is taken off the bearing: a
        // bird to the right has bearing 0, and -270 swings the anchor to the right.
        pivot->localRotation = theta - 270;
    }
    return anchor;
}

bool Garnet::IsSeedAccesible(const Seed* seed) const {
    // Only the current ring is in play. Rings lie closer together than a seed's reach, so
    // without this a peck could take a seed of the ring inside and count it against this one.
    const FruitRows& rows = Rows();
    const int index = IndexOf(*this, seed);
    return index >= rows.Start(currentRow) && index < rows.End(currentRow);
}

// With good counts 0, 0, 4, rings 0 and 1 fall and play goes on at ring 2. The loop stops at the
// last ring because AdvanceRow no longer moves currentRow there, and the loop would not end.
void Garnet::CheckCurrentRow() {
    if (currentRow < 0 || currentRow >= int(goodSeedsOnRadiuses.size())) return;
    if (goodSeedsOnRadiuses[size_t(currentRow)] > 0) return;
    AdvanceRow(currentRow);
    // A ring the bomb already emptied has nothing left to peck: it falls at once as well, so
    // the bird never waits in front of a ring without good seeds.
    while (currentRow < int(goodSeedsOnRadiuses.size()) - 1 && goodSeedsOnRadiuses[size_t(currentRow)] <= 0) {
        AdvanceRow(currentRow);
    }
}

void Garnet::AdvanceRow(int finished) {
    StartSequence(DestroyLayerSequence(finished));
    if (currentRow >= int(seedsOnRadiuses.size()) - 1) return; // the last ring: the level is won
    // The anchor's y is negative, so adding moves it towards the centre.
    if (henHolder) henHolder->localPosition.y += radiusShift * 1.1f;
    ++currentRow;
    UpdateSeedVisual();
    // The old rounds are stopped first so that two do not run side by side.
    StopSequence(wormSequence);
    wormSequence = StartSequence(WormSequence());
}

void Garnet::UpdateSeedVisual() {
    // Keeps Init's factor of 2.3: radius 2 and spacing 0.35 make the flesh 3.795 wide at ring 1.
    const float ring = (radius - radiusShift * float(currentRow)) * 2.3f;
    if (engine::Node* flesh = middle.Get()) flesh->localScale = {ring, ring, 1};
    const FruitRows& rows = Rows();
    for (int i = rows.Start(currentRow); i < rows.End(currentRow) && i < int(seeds.size()); ++i) {
        if (Seed* seed = seeds[size_t(i)].Get()) {
            seed->isOnTopRadius = true;
            seed->UpdateVisual();
        }
    }
}

engine::Task Garnet::DestroyLayerSequence(int layer) {
    SplashJuice(juice, radius - radiusShift * float(layer), "ring");
    std::vector<engine::Ref<engine::Node>> pieces;
    for (Seed* seed : SeedsOfRow(*this, Rows(), layer)) {
        // The piece from TakeSeed is what falls, while the seed's own node is hidden; an eaten
        // seed adds no piece.
        if (seed->seedState != State::Eaten) pieces.emplace_back(seed->TakeSeed());
        seed->GetNode()->SetActive(false); // its sockets go with the ring
    }
    engine::Task fall = FallAway(std::move(pieces), false); // named: nothing owning in the co_await
    co_await std::move(fall);
}

void Garnet::BombExplode(Seed* bomb) {
    bomb->Explode();
    const FruitRows& rows = Rows();
    const int a = IndexOf(*this, bomb);
    const int c = currentRow;
    if (a < 0 || c < 0 || c >= rows.Count()) return;
    struct Hit {
        engine::Ref<Seed> seed;
        int row;
    };
    std::vector<Hit> hits;
    for (int k = 0; k <= 1 && c + k < rows.Count(); ++k) {
        const int start = rows.Start(c + k), end = rows.End(c + k);
        const int n = end - start;
        // Carries the bomb's slot over in proportion: slot 8 of 20 becomes slot 6 of 15 in the
        // inner ring, and stays 8 in its own.
        const int p = start + (a - rows.Start(c)) * n / rows.seeds[size_t(c)];
        // Adding n handles negative remainders: one step before slot 0 of 20 is -1, which becomes
        // 19.
        auto wrap = [start, end, n](int i) { return ((i - start) % n + n) % n + start; };
        std::vector<int> reached;
        // Together the two loops take offsets -3 to -1 and 1 to 2 in the bomb's own ring, and -1
        // to 1 in the inner one.
        for (int step = 1; step <= 2 - k; ++step) reached.push_back(wrap(p + step));
        for (int step = 1; step <= 3 - k; ++step) reached.push_back(wrap(p + k - step));
        for (int i : reached) {
            Seed* seed = seeds[size_t(i)].Get();
            if (seed == nullptr || seed == bomb || seed->seedState == State::Eaten) continue;
            // On a short ring both directions can reach the same seed, which must be counted once.
            if (std::any_of(hits.begin(), hits.end(), [seed](const Hit& h) { return h.seed.Get() == seed; })) continue;
            hits.push_back({seed, c + k});
        }
    }
    // The pieces are taken first, so a ring that falls during the count does not take them twice.
    std::vector<engine::Ref<Seed>> neighbours;
    // The counting below needs each seed's type, state and worm size from before the blast, so
    // they are noted first.
    std::vector<std::pair<Type, State>> before;
    for (const Hit& hit : hits) {
        neighbours.push_back(hit.seed);
        before.emplace_back(hit.seed->seedType, hit.seed->seedState);
    }
    std::vector<int32_t> worms;
    for (const Hit& hit : hits) worms.push_back(hit.seed->wormSize);
    StartSequence(ExplodeSequence(neighbours));
    for (size_t h = 0; h < hits.size(); ++h) {
        const auto [type, state] = before[h];
        if (type == Type::Good || type == Type::Respawn) {
            // Counted against the seed's own row, which may be the inner one; that is how a ring
            // can be emptied before it comes into play.
            GoodSeedEaten(hits[h].row);
        } else if (type == Type::Bad && state == State::Worm) {
            Level::WormEaten(worms[h]);
        }
    }
}

engine::Task Garnet::ExplodeSequence(std::vector<engine::Ref<Seed>> neighbours) {
    return BlowAway(std::move(neighbours));
}

int32_t Garnet::LaserHuyak(Seed* laser) {
    const FruitRows& rows = Rows();
    if (currentRow < 0 || currentRow >= rows.Count()) return 0;
    const int start = rows.Start(currentRow), end = std::min(rows.End(currentRow), int(seeds.size()));
    std::vector<engine::Ref<Seed>> targets = DrawLaserTargets(seeds, start, end);
    StartSequence(LaserExplodeSequence(laser, targets));
    return int32_t(targets.size());
}

engine::Task Garnet::LaserExplodeSequence(engine::Ref<Seed> laser, std::vector<engine::Ref<Seed>> targets) {
    LaserShow show(seedHolder, laserTemplate, laserBoomTemplate);
    // Keeps its own copy of the targets, because the original is moved into LaserSequence below.
    show.beamsFaded = [this, targets] {
        const FruitRows& rows = Rows();
        for (const engine::Ref<Seed>& ref : targets) {
            Seed* seed = ref.Get();
            // A seed the bird or a blast took meanwhile was counted then.
            if (seed == nullptr || seed->seedState != State::Default || !seed->IsGoodKind()) continue;
            // The row is looked up from the seed, as currentRow may have moved on while the beams
            // ran.
            GoodSeedEaten(rows.RowOf(IndexOf(*this, seed)));
        }
        FinishIfNoneLeft(*this);
    };
    show.strike = [](Seed& seed) {
        // The seed's worm sequence is stopped first, so it does not go on acting on an eaten seed.
        seed.StopSequence(seed.wormSequence);
        if (seed.seedState != State::Eaten) seed.WasEaten();
        return true;
    };
    return LaserSequence(LaserOrigin(*this, laser), std::move(targets), std::move(show));
}

engine::Task Garnet::WormSequence() {
    WormRules rules;
    // A function rather than fixed numbers, so the range follows currentRow. It starts at 0 and so
    // still covers rings that have fallen.
    rules.range = [this] {
        return std::pair<int, int>{0, Rows().End(std::clamp(currentRow, 0, int(seedsOnRadiuses.size()) - 1))};
    };
    rules.waitOpened = true;
    return WormRounds(*this, std::move(rules));
}

void Garnet::BuildTemplate(engine::Node& root) {
    engine::World& world = engine::World::Current();
    root.SetActive(false); // copies wake once the level flow has configured them
    auto* garnet = root.AddComponent<Garnet>();
    // Both pictures are a unit across and scaled to the rings at layout: the skin stays, the
    // flesh shrinks with every ring that falls.
    auto picture = [&](const char* name, const char* region, int order) {
        engine::Node* node = world.CreateNode(name, &root);
        auto* sprite = node->AddComponent<engine::SpriteRenderer>();
        sprite->atlas = "fruits";
        sprite->region = region;
        sprite->size = {1, 1};
        sprite->draw.sortingOrder = order;
        return node;
    };
    garnet->rind = picture("Rind", "garnet/rind", -3);
    garnet->middle = picture("Middle", "garnet/flesh", -2);
    // Seeds and the bird's pivot get separate nodes because Update turns them at different speeds.
    engine::Node* holder = world.CreateNode("SeedHolder", &root);
    engine::Node* pivot = world.CreateNode("HenPivot", &root);
    garnet->seedHolder = holder;
    garnet->juice = JuiceSplash(root, "garnet");
    garnet->henHolder = world.CreateNode("HenHolder", pivot);
}

} // namespace game
