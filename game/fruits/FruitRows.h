#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/task/Task.h"
#include "game/fruits/FruitInsect.h"
#include "game/fruits/FruitSection.h"
#include "game/fruits/RingLayout.h"
#include "game/fruits/SeedEffects.h"
#include "game/level/CopyTemplate.h"
#include "game/level/Level.h"

namespace game {

// The per-row numbers of a fruit whose seeds sit in rows, outermost row first, and the helpers the
// two row fruits share. Seeds are numbered over the whole fruit, row after row.
struct FruitRows {
    std::vector<int32_t> seeds, bad, bombs, lasers, colours;

    int Count() const { return int(seeds.size()); }
    int Start(int row) const;
    int End(int row) const { return Start(row) + seeds[size_t(row)]; }
    // The row that holds a seed index, or -1.
    int RowOf(int index) const;

    // Reads a section's lists; a section without "seedsOnRadiuses" is one row made of the
    // level's own counts. Lists shorter than the rows are filled with 0.
    static FruitRows Read(const nlohmann::json& section, const LevelSettings& level);
    // The fruit's own lists, the others cut or filled with 0 to one entry per row.
    static FruitRows Of(std::vector<int32_t> seeds, std::vector<int32_t> bad, std::vector<int32_t> bombs,
                        std::vector<int32_t> lasers, std::vector<int32_t> colours);
    // False with the field and the problem when a list is wrong.
    static bool Check(const nlohmann::json& section, std::string& field, std::string& problem);
};

// Near as the ring layouts test it.
inline bool NearInRow(int e, int c, int n) { return RingLayout::IsNear(e, c, n); }

// The splash a falling row makes (rig "row_juice" in the fruit's own skin), hidden until played.
engine::Node* JuiceSplash(engine::Node& parent, const char* skin);
// A cleared row's pieces fall and turn for half a second; `whiten` shows each one white.
engine::Task FallAway(std::vector<engine::Ref<engine::Node>> pieces, bool whiten);
// Shows the juice splash at `scale` and plays its `animation` once.
void SplashJuice(const engine::Ref<engine::Node>& juice, float scale, const char* animation);
// The seeds of one row that are still there, none for a row out of range.
std::vector<Seed*> SeedsOfRow(const Level& fruit, const FruitRows& rows, int row);

} // namespace game
