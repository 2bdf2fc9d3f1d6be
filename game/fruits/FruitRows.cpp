/*
 * Turns a level section's per-row lists into numbers the row fruits can use, and holds the effects
 * of a cleared row. Check refuses a wrong list with a message, while Read clamps or fills what it
 * gets instead. Start, End and RowOf translate between rows and the whole-fruit seed numbering,
 * and SeedsOfRow uses that numbering to index the fruit's seeds.
 */
#include "game/fruits/FruitRows.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/scene/SkeletonPlayer.h"
#include "engine/scene/SpriteRenderer.h"
#include "game/level/Parts.h"

namespace game {
namespace {
constexpr const char* seedList = "seedsOnRadiuses";
// Read and Check pick names by index, 2 for lasers and 3 for colours, so the order matters.
constexpr const char* otherLists[] = {"badSeedsOnRadiuses", "bombsOnRadiuses", "laserSeedsAmount",
                                      "colorSeedsAmount"};
constexpr int maxRows = 20;
constexpr int maxRowSeeds = 200;

// The result has `rows` entries whatever the section holds: with 4 rows, [3, -2, "x"] becomes 3,
// 0, 0, 0. Values are clamped as 64-bit numbers before narrowing, so a large one does not wrap.
std::vector<int32_t> ReadList(const nlohmann::json& section, const char* name, size_t rows) {
    std::vector<int32_t> out(rows, 0);
    auto it = section.find(name);
    if (it == section.end() || !it->is_array()) return out;
    for (size_t i = 0; i < rows && i < it->size(); ++i) {
        if ((*it)[i].is_number_integer()) out[i] = int32_t(std::clamp<int64_t>((*it)[i].get<int64_t>(), 0, 100000));
    }
    return out;
}

// A missing list passes, and `rows` 0 accepts any length. `field` is set before the tests, so it
// has a meaning only when the result is false.
bool CheckList(const nlohmann::json& section, const char* name, int64_t minimum, int64_t maximum, size_t rows,
               std::string& field, std::string& problem) {
    auto it = section.find(name);
    if (it == section.end()) return true;
    field = name;
    if (!it->is_array()) {
        problem = "must be a list of whole numbers, one per row";
        return false;
    }
    if (rows != 0 && it->size() != rows) {
        problem = "must have one entry per row (" + std::to_string(rows) + "), not " + std::to_string(it->size());
        return false;
    }
    for (size_t i = 0; i < it->size(); ++i) {
        const nlohmann::json& v = (*it)[i];
        if (!v.is_number_integer() || v.get<int64_t>() < minimum || v.get<int64_t>() > maximum) {
            problem = "row " + std::to_string(i) + " must be a whole number from " + std::to_string(minimum) +
                      " to " + std::to_string(maximum);
            return false;
        }
    }
    return true;
}
} // namespace

// Sums the rows before this one: for seeds 20, 15, 10, row 2 starts at 35. A row past the end
// gives the total.
int FruitRows::Start(int row) const {
    int start = 0;
    for (int r = 0; r < row && r < Count(); ++r) start += seeds[size_t(r)];
    return start;
}

int FruitRows::RowOf(int index) const {
    int start = 0;
    for (int r = 0; r < Count(); ++r) {
        const int end = start + seeds[size_t(r)];
        // The end is exclusive, so with rows of 20 and 15 index 20 belongs to row 1.
        if (index >= start && index < end) return r;
        start = end;
    }
    return -1;
}

FruitRows FruitRows::Read(const nlohmann::json& section, const LevelSettings& level) {
    FruitRows rows;
    auto it = section.find(seedList);
    if (it == section.end() || !it->is_array() || it->empty()) {
        rows.seeds = {std::max(level.seedsAmount, 1)};
        rows.bad = {level.badSeedsAmount};
        rows.bombs = {level.bombsAmount};
        rows.lasers = ReadList(section, otherLists[2], 1);
        rows.colours = ReadList(section, otherLists[3], 1);
        return rows;
    }
    const size_t count = it->size();
    rows.seeds = ReadList(section, seedList, count);
    // ReadList leaves 0 for an unusable entry, but a row needs at least one seed because its
    // length is used as a divisor.
    for (int32_t& n : rows.seeds) n = std::max(n, 1);
    rows.bad = ReadList(section, otherLists[0], count);
    rows.bombs = ReadList(section, otherLists[1], count);
    rows.lasers = ReadList(section, otherLists[2], count);
    rows.colours = ReadList(section, otherLists[3], count);
    return rows;
}

FruitRows FruitRows::Of(std::vector<int32_t> seeds, std::vector<int32_t> bad, std::vector<int32_t> bombs,
                        std::vector<int32_t> lasers, std::vector<int32_t> colours) {
    FruitRows rows;
    // Taken before `seeds` is moved from, when its size can still be relied on.
    const size_t n = seeds.size();
    rows.seeds = std::move(seeds);
    for (auto* list : {&bad, &bombs, &lasers, &colours}) list->resize(n, 0);
    rows.bad = std::move(bad);
    rows.bombs = std::move(bombs);
    rows.lasers = std::move(lasers);
    rows.colours = std::move(colours);
    return rows;
}

bool FruitRows::Check(const nlohmann::json& section, std::string& field, std::string& problem) {
    size_t rows = 0;
    if (auto it = section.find(seedList); it != section.end()) {
        if (!CheckList(section, seedList, 1, maxRowSeeds, 0, field, problem)) return false;
        rows = it->size();
        // CheckList had no length to compare with, so an empty or overlong list is caught here.
        if (rows == 0 || rows > size_t(maxRows)) {
            field = seedList;
            problem = "must list from 1 to " + std::to_string(maxRows) + " rows";
            return false;
        }
    }
    for (const char* name : otherLists) {
        // Without rows the bad and bomb counts come from the level itself, so their lists are
        // refused; laser and colour lists may still hold one entry for the single row.
        if (rows == 0 && section.contains(name) && std::string(name) != otherLists[2] &&
            std::string(name) != otherLists[3]) {
            field = name;
            problem = "needs seedsOnRadiuses beside it";
            return false;
        }
        if (!CheckList(section, name, 0, 100000, rows == 0 ? 1 : rows, field, problem)) return false;
    }
    return true;
}

engine::Node* JuiceSplash(engine::Node& parent, const char* skin) {
    engine::Node* node = engine::World::Current().CreateNode("Juice", &parent);
    node->SetActive(false);
    auto* skeleton = node->AddComponent<engine::SkeletonPlayer>();
    skeleton->rig = "row_juice";
    skeleton->atlas = "fruits";
    skeleton->skin = skin;
    skeleton->sortingOrder = 6;
    return node;
}

engine::Task FallAway(std::vector<engine::Ref<engine::Node>> nodes, bool whiten) {
    return MovePieces(std::move(nodes), 0.5f, [whiten](engine::Node& piece, float dt) {
        if (whiten) {
            piece.SetActive(true);
            if (auto* sprite = piece.GetComponent<engine::SpriteRenderer>()) {
                sprite->SetEnabled(true);
                sprite->color = engine::Color::White();
            }
        }
        // Steady motion scaled by frame time: over half a second a piece drops 5 units and turns 5
        // degrees.
        piece.SetPosition(piece.GetPosition() + engine::Vec3{0, -10 * dt, 0});
        piece.localRotation -= 10 * dt;
    });
}

void SplashJuice(const engine::Ref<engine::Node>& juice, float scale, const char* animation) {
    engine::Node* splash = juice.Get();
    if (splash == nullptr) return;
    splash->SetActive(true);
    splash->localScale = {scale, scale, 1};
    PlayAnimation(juice, 0, animation, false);
}

std::vector<Seed*> SeedsOfRow(const Level& fruit, const FruitRows& rows, int row) {
    std::vector<Seed*> out;
    if (row < 0 || row >= rows.Count()) return out;
    // Seeds that are gone are skipped, so a place in the result need not be the seed's place in
    // the row.
    for (int i = rows.Start(row); i < rows.End(row) && i < int(fruit.seeds.size()); ++i) {
        if (Seed* seed = fruit.seeds[size_t(i)].Get()) out.push_back(seed);
    }
    return out;
}

} // namespace game
