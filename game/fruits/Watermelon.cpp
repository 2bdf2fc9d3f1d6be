/*
 * Lays seeds out in rows on a slice that swings to and fro, while the bird works from the
 * innermost row outward. Row 0 is the outermost, and seeds holds the rows one after another, so a
 * row is a range of indices. Init starts currentRow at the last row; as good seeds run out,
 * RowEmptied drops rows and steps currentRow down, to -1 when none is left. goodSeedsOnRadiuses
 * decides when a row falls, and cleared keeps it from falling twice. Bomb, worms, bird anchor and
 * access test all follow currentRow.
 */
#include "game/fruits/Watermelon.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/fruits/WatermelonLook.h"
#include "game/level/Hen.h"
#include "game/level/Insect.h"
#include "game/level/LayoutClock.h"
#include "game/level/Parts.h"

namespace game {
namespace {
using Type = Seed::SeedType;
// The bitten-out overlays lie under the slice's own flesh, which has their colour: grown past
// the piece, they would otherwise show over the rind at the slice's edges.
constexpr int eatenOrder = -80;
using State = Seed::SeedState;

// An absent list passes, as ApplySettings has defaults for it. field can be set even when the
// result is true, so it means something only after a false.
bool CheckColours(const nlohmann::json& section, const char* name, std::string& field, std::string& problem) {
    auto it = section.find(name);
    if (it == section.end()) return true;
    field = name;
    if (!it->is_array()) {
        problem = "must be a list of colours such as \"#FF5A6A\"";
        return false;
    }
    // Neighbouring seeds never share a colour: with a single colour no seed could be coloured.
    if (it->size() < 2) {
        problem = "must list at least two colours, so that neighbours can differ";
        return false;
    }
    for (size_t i = 0; i < it->size(); ++i) {
        if (!ParseColour((*it)[i])) {
            problem = "entry " + std::to_string(i) + " must be a colour such as \"#FF5A6A\"";
            return false;
        }
    }
    return true;
}

bool CheckNumber(const nlohmann::json& section, const char* name, double above, double most, std::string& field,
                 std::string& problem) {
    auto it = section.find(name);
    if (it == section.end()) return true;
    // The lower limit is shut out and the upper one let in: an angleAmplitude of 0 is refused, 90
    // is accepted.
    if (!it->is_number() || !(it->get<double>() > above) || it->get<double>() > most) {
        field = name;
        std::ostringstream text;
        text << "must be a number above " << above << " and at most " << most;
        problem = text.str();
        return false;
    }
    return true;
}
} // namespace

bool Watermelon::CheckSection(const nlohmann::json& section, std::string& field, std::string& problem) {
    // Single fields are checked before the limits that span several, because section.value further
    // down throws on a value of the wrong type.
    if (!FruitRows::Check(section, field, problem) || !CheckInsectField(section, field, problem)) return false;
    if (!CheckColours(section, "goodSeedsColors", field, problem) ||
        !CheckColours(section, "badSeedsColors", field, problem) ||
        !CheckNumber(section, "angleAmplitude", 0, 90, field, problem) ||
        !CheckNumber(section, "seedHeight", 0, 0.5, field, problem)) {
        return false;
    }
    LevelSettings base;
    base.seedsAmount = 1;
    const FruitRows rows = FruitRows::Read(section, base);
    const double h = section.value("seedHeight", 0.1);
    // The innermost row's inner edge lies at radius * (1 - h * rows) and must stay above 0: at
    // 0.1, nine rows fit and ten are refused.
    if (h * rows.Count() >= 1) {
        field = "seedHeight";
        problem = "times the number of rows must stay below 1, or the rows do not fit in the slice";
        return false;
    }
    // A bomb or a laser keeps up to ten indices of its row free of colour seeds; a row without
    // room left for one would draw for ever.
    for (int r = 0; r < rows.Count(); ++r) {
        // One bomb and one laser block 20 indices, so such a row needs at least 21 seeds to have
        // colour seeds.
        const int blocked = 10 * (rows.bombs[size_t(r)] + rows.lasers[size_t(r)]);
        if (rows.colours[size_t(r)] > 0 && rows.seeds[size_t(r)] <= blocked) {
            field = "colorSeedsAmount";
            problem = "row " + std::to_string(r) + " has too few seeds beside its bombs and lasers for colour seeds";
            return false;
        }
    }
    return true;
}

void Watermelon::ApplySettings(const LevelSettings& settings) {
    RowFruit::ApplySettings(settings);
    const nlohmann::json& section = settings.fruit;
    angleAmplitude = section.value("angleAmplitude", 45.0f);
    seedHeight = section.value("seedHeight", 0.1f);
    goodSeedsColors = ReadColours(section, "goodSeedsColors", DefaultGoodMelonColours());
    badSeedsColors = ReadColours(section, "badSeedsColors", DefaultBadMelonColours());
}

void Watermelon::Init() {
    if (seedsOnRadiuses.empty()) seedsOnRadiuses = {std::max(seedsAmount, 1)};
    KeepRows();
    if (goodSeedsColors.empty()) goodSeedsColors = DefaultGoodMelonColours();
    if (badSeedsColors.empty()) badSeedsColors = DefaultBadMelonColours();
    const FruitRows& rows = Rows();
    const int count = rows.Count();
    const float h = seedHeight;
    currentRow = count - 1;
    currentAngle = 0;
    currentAngleHen = 0;
    if (engine::Node* picture = middle.Get()) {
        picture->localScale = {3 * radius, 3 * radius, 1};
        BuildSlicePicture(*picture, angleAmplitude);
    }
    // Halfway through the depth of the rows: at h 0.1 four rows span 0.6 to 1.0 of the radius, and
    // this lands at 0.8.
    if (engine::Node* centre = middleSprite.Get()) centre->localPosition = {0, radius * (1 - h * float(count) / 2), 0};
    if (henHolder) henHolder->localPosition = {0, h + (radius - radius * h * float(count)), 0};
    goodSeedsOnRadiuses.assign(size_t(count), 0);
    cleared.assign(size_t(count), false);
    if (Hen* hen = Hen::Instance()) hen->correction = {0, -h, 0};
    engine::Random::InitState(uint32_t(LayoutClockSecond() * 1000));
    seeds.clear();
    badSeeds.clear();
    goodSeedCounter = 0;
    for (int r = 0; r < count; ++r) LayOutRow(r, rows);
    // Has to wait until all rows are laid out, since stepping outward reads the good counts of the
    // rows that follow.
    RowEmptied(currentRow); // a row laid out without good seeds has nothing to peck
    if (insectPresent) StartSequence(InsectAppear(*this, insectTemplate));
    wormSequence = StartSequence(WormSequence());
    goodSeedsOnStart = goodSeedCounter;
    wormCounter = 3;
}

// Draws until the index differs from previous; if the tries run out it takes the next one round,
// so 2 of 3 becomes 0. previous may come from the other, longer palette: the result still stays
// below count.
int Watermelon::DrawColour(int count, int previous) const {
    if (count < 2) return 0; // refused at load; a single colour cannot differ from its neighbour
    int q = previous;
    for (int draws = 0; q == previous && draws < colourDraws; ++draws) q = engine::Random::Range(0, count);
    return q == previous ? (previous + 1) % count : q;
}

// Draws the special seeds as indices into seeds, then the widths, then builds the seeds. Bombs and
// lasers go first so that colour seeds can keep clear of them and bad ones take what is left. Each
// draw loop is capped, so a crowded row may get fewer than asked for.
void Watermelon::LayOutRow(int row, const FruitRows& rows) {
    const int n = rows.seeds[size_t(row)];
    const int start = rows.Start(row), end = start + n;
    const float amplitude = angleAmplitude;
    std::vector<int> bad, bombs, lasers, colours;
    auto nearAny = [n](const std::vector<int>& list, int c) {
        return std::any_of(list.begin(), list.end(), [&](int e) { return NearInRow(e, c, n); });
    };
    // A row is an arc with two ends: a bomb or laser at an end has one neighbour only, and
    // nothing of the row's far end is turned bad for it.
    auto flank = [&](int c) {
        if (c + 1 < end) bad.push_back(c + 1);
        if (c - 1 >= start) bad.push_back(c - 1);
    };
    for (int draws = 0; int(bombs.size()) < rows.bombs[size_t(row)] && draws < 100; ++draws) {
        const int c = engine::Random::Range(start, end);
        if (nearAny(bombs, c)) continue;
        bombs.push_back(c);
        flank(c);
    }
    for (int draws = 0; int(lasers.size()) < rows.lasers[size_t(row)] && draws < 100; ++draws) {
        const int c = engine::Random::Range(start, end);
        if (nearAny(lasers, c) || nearAny(bombs, c)) continue;
        lasers.push_back(c);
        flank(c);
    }
    for (int draws = 0; int(colours.size()) < rows.colours[size_t(row)] && draws < colourDraws; ++draws) {
        const int c = engine::Random::Range(start, end);
        if (nearAny(lasers, c) || nearAny(bombs, c)) continue;
        colours.push_back(c);
    }
    // The flanks count towards the wanted number: with 3 wanted and one bomb in mid-row, two are
    // there already and one is drawn. Flanks beyond the wanted number stay bad.
    for (int draws = 0; int(bad.size()) < rows.bad[size_t(row)] && draws < 100; ++draws) {
        const int c = engine::Random::Range(start, end);
        if (Contains(colours, c) || Contains(bad, c) || Contains(bombs, c) || Contains(lasers, c)) continue;
        bad.push_back(c);
    }
    std::vector<float> widths;
    float sum = 0;
    for (int k = 0; k < n; ++k) {
        const int i = start + k;
        const bool fixed = Contains(colours, i) || Contains(bombs, i) || Contains(lasers, i);
        widths.push_back(fixed ? 100.0f : engine::Random::Range(90.0f, 110.0f));
        sum += widths.back();
    }
    // Makes the widths fill the arc from -amplitude to +amplitude: at 45, nine equal seeds get 10
    // degrees each, with centres from -40 to 40.
    for (float& w : widths) w *= 2 * amplitude / sum;
    // Carries over between good and bad seeds and past the other kinds, which leave it alone.
    // Starting at 0 keeps the row's first good or bad seed off colour 0 when its palette has two
    // or more.
    int previous = 0;
    float angle = 0;
    for (int k = 0; k < n; ++k) {
        const int i = start + k;
        const float w = widths[size_t(k)];
        angle = k == 0 ? -amplitude + w / 2 : angle + widths[size_t(k - 1)] / 2 + w / 2;
        engine::Node* node = CopyTemplate(seedTemplate, seedHolder.Get());
        Seed* seed = node != nullptr ? node->GetComponent<Seed>() : nullptr;
        if (seed == nullptr) continue;
        const int order = -30 + (rows.Count() - row);
        DressMelonSeed(*seed, order, eatenOrder, radius * (seedHeight + 0.01f));
        const Type type = ListedType(i, bad, bombs, lasers, colours, Type::Good);
        if (type == Type::Bad) {
            const int q = DrawColour(int(badSeedsColors.size()), previous);
            seed->SetColorBad(badSeedsColors[size_t(q)]);
            seed->SetColorGood(goodSeedsColors[0]);
            badSeeds.emplace_back(seed);
            previous = q;
        } else if (type == Type::Good) {
            const int q = DrawColour(int(goodSeedsColors.size()), previous);
            seed->SetColorBad(badSeedsColors[0]);
            seed->SetColorGood(goodSeedsColors[size_t(q)]);
            ++goodSeedsOnRadiuses[size_t(row)];
            ++goodSeedCounter;
            previous = q;
        }
        seed->InitType(type);
        seeds.emplace_back(seed);
        ShapeSeed(*seed, row, k, n, angle, w);
        seed->UpdateVisual();
    }
}

// Builds a four-cornered piece whose origin is on its inner edge; the half turn in the node's
// rotation makes local down point outward, hence the negative depth. Calls must come in order of k
// within a row, because each hands its slant to the next through rand.
void Watermelon::ShapeSeed(Seed& seed, int row, int k, int count, float angle, float width) {
    const float h = seedHeight;
    const int rowsCount = int(seedsOnRadiuses.size());
    // The outer corner between two neighbours is shifted once for both: this seed's rand is the
    // next one's randPrev. At the row's two ends the shift is 0.
    randPrev = k == 0 ? 0 : rand;
    rand = k == count - 1 ? 0 : engine::Random::Range(-0.1f, 0.1f);
    const float inner = radius - h * float(row + 1) * radius;
    const float outer = radius - h * float(row) * radius;
    // Width grows with the distance from the centre: a width of 9.2 gives 0.5 at the rim and 0.45
    // at 0.9 of the radius, the inner edge of row 0 at h 0.1.
    auto chord = [&](float rho) { return 5 * rho * width / (92 * radius); };
    const float wIn = chord(inner), wOut = chord(outer);
    const float g = GetNode()->localScale.x != 0 ? GetNode()->localScale.x : 1;
    // The extra 0.01 lets a piece reach a little into the row outside it: with radius 2, h 0.1 and
    // g 1 it is 0.22 deep, while rows lie 0.2 apart.
    const float depth = -radius * (h + 0.01f) / g;
    const std::array<engine::Vec2, 4> outline = {engine::Vec2{-wIn / g * 0.5f, 0},
                                                 {rand - wOut / g * 0.5f, depth},
                                                 {randPrev + wOut / g * 0.5f, depth},
                                                 {wIn / g * 0.5f, 0}};
    const std::array<engine::Vec2, 4> overlay = {engine::Vec2{-wIn / g * 0.5f - 0.05f, 0.05f},
                                                 {-wOut / g * 0.5f - 0.05f, depth - 0.05f},
                                                 {wOut / g * 0.5f + 0.05f, depth - 0.05f},
                                                 {wIn / g * 0.5f + 0.05f, 0.05f}};
    seed.SetLinePositions(outline, overlay);
    seed.SetLayer((rowsCount - row) * 50 - k); // sprite parts only: the quads keep their row order
    const int order = -30 + (rowsCount - row);
    for (auto* mesh : {seed.mesh.Get(), seed.meshBad.Get(), seed.meshColor.Get()}) {
        if (mesh != nullptr) mesh->draw.sortingOrder = order;
    }
    if (seed.meshEaten) seed.meshEaten->draw.sortingOrder = eatenOrder;
    engine::Node& node = seed.Owner();
    const float a = angle * engine::kDegToRad;
    node.localPosition = {inner * std::sin(a), inner * std::cos(a), 0};
    node.localRotation = 180 - angle;
    node.localScale = {1, 1, 1};
    if (seed.worm) seed.worm->localScale = {0.8f, 0.8f, 1};
}

void Watermelon::Update() {
    if (LevelPaused()) return;
    const float dt = engine::Time::DeltaTime();
    currentAngle += speed * dt;
    currentAngleHen += henSpeed * dt;
    // The limit holds for both swings added together. Stepping again with flipped speeds undoes
    // this frame's step, so the next frame starts from inside the limit and does not flip straight
    // back. Once currentRow is -1, nothing turns the swing round any more.
    if (currentRow >= 0 && std::fabs(currentAngleHen) + std::fabs(currentAngle) > angleAmplitude + 0.5f) {
        speed = -speed;
        henSpeed = -henSpeed;
        currentAngle += speed * dt;
        currentAngleHen += henSpeed * dt;
    }
    if (engine::Node* holder = seedHolder.Get()) holder->localRotation = currentAngle;
    if (henHolder && henHolder->GetParent() != nullptr) henHolder->GetParent()->localRotation = currentAngleHen;
    CircleInsect(insect.Get(), GetNode()->GetPosition(), radius, dt * speed * 2.5f);
}

engine::Node* Watermelon::GetHenHolder(engine::Vec3) {
    engine::Node* anchor = henHolder.Get();
    if (anchor == nullptr) return GetNode();
    const float h = seedHeight;
    // Where Init put it, and a row further out for each row that had nothing to peck.
    const int stepped = std::max(int(seedsOnRadiuses.size()) - 1 - currentRow, 0);
    // Worked out in full and not added to, so calling it again gives the same place. With three
    // rows and currentRow 1, stepped is 1 and the anchor sits h * radius further out, the same
    // step RowEmptied adds.
    anchor->localPosition = {0, h + (radius - radius * h * float(seedsOnRadiuses.size())) + h * radius * float(stepped), 0};
    // Not turned sideways: the bird's peck is a jump up at what is above it, as under the cob,
    // and the rows are above it here.
    anchor->localRotation = 0;
    return anchor;
}

engine::Node* Watermelon::GetCenterOfExplosion() {
    return middleSprite ? middleSprite.Get() : GetCenterOfTheWorld();
}

bool Watermelon::IsSeedAccesible(const Seed* seed) const {
    if (currentRow < 0) return true; // every row is gone: nothing is left to hold back
    // Rows are stored from the outside in, so this admits the bird's row and those inside it and
    // holds back the ones further out.
    return IndexOf(*this, seed) >= Rows().Start(currentRow);
}

void Watermelon::RowEmptied(int row) {
    // A row outward of the working one that a blast (or the end of a colour switch) emptied
    // falls at once; the bird stays on its own row until that is eaten, then steps past it.
    if (row >= 0 && row < currentRow && goodSeedsOnRadiuses[size_t(row)] <= 0) ClearRow(row);
    // Loops because the next row may be empty too: good counts of 4, 0, 0 with the bird on row 2
    // drop rows 2 and 1 and stop at row 0. A row that fell earlier is not cleared again, but the
    // bird still steps past it.
    while (currentRow >= 0 && goodSeedsOnRadiuses[size_t(currentRow)] <= 0) {
        ClearRow(currentRow);
        if (henHolder) henHolder->localPosition.y += seedHeight * radius;
        --currentRow;
        StopSequence(wormSequence);
        wormSequence = StartSequence(WormSequence());
    }
}

void Watermelon::ClearRow(int row) {
    if (row < 0 || row >= int(cleared.size()) || cleared[size_t(row)]) return;
    cleared[size_t(row)] = true;
    StartSequence(DestroyLayerSequence(row));
}

// Bad seeds not yet eaten fall as pieces; the others are marked eaten where they are and their
// worms stopped. Nothing is counted here, so a falling row neither scores nor sets off another
// RowEmptied.
engine::Task Watermelon::DestroyLayerSequence(int layer) {
    SplashJuice(juice, radius * (1 - seedHeight * (float(layer) + 0.5f)), "arc");
    std::vector<engine::Ref<engine::Node>> pieces;
    for (Seed* seed : SeedsOfRow(*this, Rows(), layer)) {
        if (seed->seedType == Type::Bad && seed->seedState != State::Eaten) {
            pieces.emplace_back(seed->TakeSeed());
        } else {
            seed->StopSequence(seed->wormSequence);
            seed->seedState = State::Eaten;
            seed->UpdateVisual();
        }
    }
    engine::Task fall = FallAway(std::move(pieces), true); // named: nothing owning in the co_await
    co_await std::move(fall);
}

// Hits up to two seeds on each side in the bird's row and up to four in the next row out. The bomb
// is taken to be in the current row, so that b - sc is its place there.
void Watermelon::BombExplode(Seed* bomb) {
    const FruitRows& rows = Rows();
    const int b = IndexOf(*this, bomb);
    const int c = currentRow;
    if (b < 0 || c < 0 || c >= rows.Count()) return;
    std::vector<std::pair<engine::Ref<Seed>, int>> hits;
    auto reach = [&](int i, int row) {
        Seed* seed = seeds[size_t(i)].Get();
        if (seed != nullptr && seed != bomb && seed->seedState != State::Eaten) hits.emplace_back(seed, row);
    };
    const int sc = rows.Start(c), ec = rows.End(c);
    if (c >= 1) {
        const int o = c - 1;
        const int so = rows.Start(o), eo = rows.End(o);
        // Finds the matching place in the outer row: place 4 of 8 becomes 12 * 4 / 8 = 6 in a row
        // of 12, so places 7, 8, 6 and 5 are hit. Multiplying first keeps the integer division
        // from dropping the fraction too early.
        const int m = so + rows.seeds[size_t(o)] * (b - sc) / rows.seeds[size_t(c)];
        for (int i : {m + 1, m + 2}) {
            if (i < eo) reach(i, o);
        }
        for (int i : {m, m - 1}) {
            if (i >= so) reach(i, o);
        }
    }
    for (int i : {b + 1, b + 2}) {
        if (i < ec) reach(i, c);
    }
    for (int i : {b - 1, b - 2}) {
        if (i >= sc) reach(i, c);
    }
    // The pieces are taken first, so a row that falls during the count does not take them twice.
    std::vector<engine::Ref<Seed>> neighbours;
    // Copied before the sequence starts, so the count below goes by what each seed was when the
    // bomb went off and not by what the blast made of it.
    std::vector<std::pair<Type, State>> before;
    std::vector<int32_t> worms;
    for (const auto& [seed, row] : hits) {
        neighbours.push_back(seed);
        before.emplace_back(seed->seedType, seed->seedState);
        worms.push_back(seed->wormSize);
    }
    StartSequence(ExplodeSequence(neighbours));
    for (size_t h = 0; h < hits.size(); ++h) {
        if (before[h].first == Type::Good) {
            GoodSeedEaten(hits[h].second);
        } else if (before[h].first == Type::Bad && before[h].second == State::Worm) {
            // The qualified name calls Level's own version, past any override.
            Level::WormEaten(worms[h]);
        }
    }
}

engine::Task Watermelon::ExplodeSequence(std::vector<engine::Ref<Seed>> neighbours) {
    return BlowAway(std::move(neighbours));
}

engine::Task Watermelon::WormSequence() {
    WormRules rules;
    // Reads currentRow each time it is asked, so it follows the bird: with rows of 6, 5 and 4
    // seeds and the bird on row 1 it gives 6 to 15, that row and the one inside it.
    rules.range = [this] {
        if (currentRow < 0) return std::pair<int, int>{0, 0}; // every row is gone
        return std::pair<int, int>{Rows().Start(currentRow), int(seeds.size())};
    };
    return WormRounds(*this, std::move(rules));
}

void Watermelon::BuildTemplate(engine::Node& root) {
    engine::World& world = engine::World::Current();
    root.SetActive(false); // copies wake once the level flow has configured them
    auto* melon = root.AddComponent<Watermelon>();
    engine::Node* holder = world.CreateNode("SeedHolder", &root);
    melon->seedHolder = holder;
    melon->middle = world.CreateNode("Middle", holder); // the slice swings with its seeds
    // Under the root and not the holder, so the centre of explosion stays still while the slice
    // swings.
    melon->middleSprite = world.CreateNode("MiddleSprite", &root);
    melon->juice = JuiceSplash(*holder, "watermelon");
    // A pivot apart from the seed holder lets Update swing the bird at its own angle.
    engine::Node* pivot = world.CreateNode("HenPivot", &root);
    melon->henHolder = world.CreateNode("HenHolder", pivot);
}

} // namespace game
