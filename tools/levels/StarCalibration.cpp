/*
 * Turns the measured bot times into star limits and writes them into the level files.
 * WriteStarTimes groups the won levels by block, finds each block's file through the table, has
 * CalibrateStars work out the limits, and prints the file again with OneLine. The files are
 * handled one after another, so when one fails, those already listed in written stay changed.
 */
#include "tools/levels/StarCalibration.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/level/LevelData.h"

namespace tools {
using nlohmann::ordered_json;

namespace {
// Works in half seconds: 5.2 doubles to 10.4, goes up to 11 and gives 5.5. The small subtraction
// keeps a value that float error puts just above a half-second step from being pushed to the next.
float RoundUpHalf(float t) { return std::ceil(t * 2 - 1e-4f) / 2; }

// One line per entry, spaced as the files are written by hand.
std::string OneLine(const ordered_json& value) {
    // Only objects get the hand-made spacing; anything else, arrays included, uses the library's
    // compact form.
    if (!value.is_object()) return value.dump();
    std::string out = "{";
    bool first = true;
    for (const auto& [key, item] : value.items()) {
        out += (first ? "" : ", ") + ordered_json(key).dump() + ": " + OneLine(item);
        first = false;
    }
    return out + "}";
}

bool ReadJson(const std::string& path, ordered_json& doc, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    // With exceptions turned off, bad JSON comes back as a discarded value, tested below.
    doc = ordered_json::parse(in, nullptr, false);
    if (!in.is_open() || doc.is_discarded()) {
        error = path + ": cannot be read as JSON";
        return false;
    }
    return true;
}
} // namespace

StarTimes CalibrateStars(float medianTime, float medianPecks, float humanMedianTime) {
    StarTimes s;
    s.timeFor3Stars = RoundUpHalf(std::max({1.5f * medianTime + 1, 0.4f * medianPecks + 1.5f, humanMedianTime + 1}));
    // Uses the three-star time after rounding. The five extra seconds win only when that is below
    // 5: 4 gives 9, while 9 gives 18.
    s.timeFor2Stars = RoundUpHalf(std::max(2 * s.timeFor3Stars, s.timeFor3Stars + 5));
    return s;
}

bool WriteStarTimes(const std::string& levelsPath, const std::vector<LevelSummary>& summaries,
                    std::vector<std::string>& written, std::string& error) {
    ordered_json table;
    if (!ReadJson(levelsPath, table, error)) return false;
    if (!table.contains("blocks") || !table["blocks"].is_array()) {
        error = levelsPath + ": field 'blocks' is missing";
        return false;
    }
    std::map<size_t, std::vector<const LevelSummary*>> byBlock;
    for (const LevelSummary& s : summaries) {
        // A level never won by the sure bot has no median to go by, so its entry keeps the times
        // it has.
        if (s.wins > 0) byBlock[size_t(s.level) / game::levelsPerBlock].push_back(&s);
    }
    // Block files are named relative to the table's folder. With no slash, npos + 1 wraps to 0 and
    // the folder is empty.
    const std::string folder = levelsPath.substr(0, levelsPath.find_last_of('/') + 1);
    for (const auto& [block, levels] : byBlock) {
        if (block >= table["blocks"].size() || !table["blocks"][block].is_string()) continue;
        const std::string path = folder + table["blocks"][block].get<std::string>();
        ordered_json doc;
        if (!ReadJson(path, doc, error)) return false;
        ordered_json& list = doc["levels"];
        for (const LevelSummary* s : levels) {
            // The block and this index together undo the flat level number, as in the grouping
            // above.
            const size_t i = size_t(s->level) % game::levelsPerBlock;
            if (!list.is_array() || i >= list.size() || !list[i].is_object()) continue;
            const StarTimes t = CalibrateStars(s->medianTime, s->medianPecks, s->humanMedianTime);
            list[i]["timeFor3Stars"] = t.timeFor3Stars;
            list[i]["timeFor2Stars"] = t.timeFor2Stars;
        }
        std::ostringstream out;
        out << "{\n  \"levels\": [\n";
        for (size_t i = 0; i < list.size(); ++i) out << "    " << OneLine(list[i]) << (i + 1 < list.size() ? ",\n" : "\n");
        out << "  ]\n}\n";
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file << out.str();
        if (!file) {
            error = path + ": cannot be written";
            return false;
        }
        written.push_back(path);
    }
    return true;
}

} // namespace tools
