/*
 * Turns JSON text about kick and balance tasks into a checked FootballSetup, with built-in tasks
 * to fall back on. LoadFootballSetup reads the file's bytes and hands them to ParseFootballSetup,
 * which starts from the defaults and replaces each list separately through ReadList. The readers
 * share one convention: true with the output filled, or false with a Problem describing the first
 * thing found wrong, at which point the entry is given up. No state is kept between calls.
 */
#include "game/modes/FootballSetup.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/Content.h"

namespace game {
namespace {
using nlohmann::json;

// `field` stays empty when the entry as a whole is wrong; ReadList then leaves the field part out
// of its log line.
struct Problem {
    std::string field, text;
};

// Returns false in every case, so a reader can record the problem and leave in a single return
// statement.
bool Fail(Problem& problem, std::string field, std::string text) {
    problem = {std::move(field), std::move(text)};
    return false;
}

// Points live on the pitch, which is a few units across.
constexpr float pitchReach = 10;

// Writes `out` only after every check has passed. The limits are inclusive: a coordinate of 10 is
// accepted, 10.5 is refused.
bool ReadPoint(const json& value, const std::string& field, engine::Vec2& out, Problem& problem) {
    // The size is tested before the elements are indexed. Whole numbers count as numbers too, so
    // [0, -1] is a valid point.
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        return Fail(problem, field, "must be a point [x, y]");
    const double x = value[0].get<double>(), y = value[1].get<double>();
    // Tested as doubles, before narrowing, so a value like 1e300 is refused instead of being
    // converted to a float. NaN needs the isfinite test, because comparing it with the reach is
    // false both ways.
    if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > pitchReach || std::fabs(y) > pitchReach)
        return Fail(problem, field, "must lie within " + std::to_string(int(pitchReach)) + " units of the centre");
    out = {float(x), float(y)};
    return true;
}

bool ReadField(const json& entry, const char* name, engine::Vec2& out, Problem& problem) {
    auto it = entry.find(name);
    if (it == entry.end()) return Fail(problem, name, "is required");
    return ReadPoint(*it, name, out, problem);
}

// `has` may be an empty function, and then only a non-empty string is asked for. `out` is set
// before the lookup, so after a refusal it can hold the refused name; that does no harm because
// ReadList drops the whole entry.
bool ReadAnimation(const json& value, const std::string& field, const AnimationCheck& has, std::string& out,
                   Problem& problem) {
    if (!value.is_string() || value.get<std::string>().empty()) return Fail(problem, field, "must name an animation");
    out = value.get<std::string>();
    if (has && !has(out)) return Fail(problem, field, "the bird has no animation '" + out + "'");
    return true;
}

bool ReadAnimationField(const json& entry, const char* name, const AnimationCheck& has, std::string& out,
                        Problem& problem) {
    auto it = entry.find(name);
    if (it == entry.end()) return Fail(problem, name, "is required");
    return ReadAnimation(*it, name, has, out, problem);
}

bool ReadStake(const json& entry, int32_t& out, Problem& problem) {
    auto it = entry.find("stake");
    if (it == entry.end()) return Fail(problem, "stake", "is required");
    // A number written as 2.0 is parsed as floating point and refused here, although its value is
    // whole.
    if (!it->is_number_integer()) return Fail(problem, "stake", "must be a whole number");
    const int64_t v = it->get<int64_t>();
    // The range is checked in 64 bits, before narrowing: 4294967297 is refused here, where a plain
    // cast to 32 bits would turn it into 1.
    if (v < 0 || v > 1000) return Fail(problem, "stake", "must be between 0 and 1000 (got " + std::to_string(v) + ")");
    out = int32_t(v);
    return true;
}

// A ball met below the ground line is lost before anyone can touch it.
bool AboveGround(engine::Vec2 point, const std::string& field, Problem& problem) {
    // The comparison is strict, so a point exactly on the line is refused.
    if (point.y > footballGroundLine) return true;
    // A stream prints the line as -2.4, where std::to_string would give -2.400000.
    std::ostringstream text;
    text << "must be above the ground line y = " << footballGroundLine << " (got " << point.y << ")";
    return Fail(problem, field, text.str());
}

// The entry's optional name; any other type is refused, never thrown.
bool ReadName(const json& entry, std::string& out, Problem& problem) {
    auto it = entry.find("name");
    if (it == entry.end()) return true;
    if (!it->is_string()) return Fail(problem, "name", "must be a text");
    out = it->get<std::string>();
    return true;
}

// Fills `kick` as it goes, so a false return can leave it half filled and the caller has to
// discard it.
bool ReadKick(const json& entry, const AnimationCheck& has, FootballKickSetup& kick, Problem& problem) {
    if (!entry.is_object()) return Fail(problem, "", "an entry must be an object");
    if (!ReadName(entry, kick.name, problem)) return false;
    auto points = entry.find("kickPoints");
    if (points == entry.end() || !points->is_array() || points->size() != 2)
        return Fail(problem, "kickPoints", "must list two points, the left foot's and the right foot's");
    for (size_t side = 0; side < 2; ++side) {
        // The index goes into the field name, so a log line can point at kickPoints[1], the right
        // foot's point.
        const std::string field = "kickPoints[" + std::to_string(side) + "]";
        if (!ReadPoint((*points)[side], field, kick.kickPoints[side], problem)) return false;
        if (!AboveGround(kick.kickPoints[side], field, problem)) return false;
    }
    if (!ReadAnimationField(entry, "idleAnimation", has, kick.idleAnimationName, problem)) return false;
    auto kicks = entry.find("kickAnimations");
    if (kicks == entry.end() || !kicks->is_array() || kicks->size() != 2)
        return Fail(problem, "kickAnimations", "must list two animations, the left kick's and the right kick's");
    for (size_t side = 0; side < 2; ++side) {
        const std::string field = "kickAnimations[" + std::to_string(side) + "]";
        if (!ReadAnimation((*kicks)[side], field, has, kick.kickAnimationNames[side], problem)) return false;
    }
    return ReadStake(entry, kick.stake, problem);
}

// Works like ReadKick, with four named points in place of the pair. Only `top` is held to the
// ground line; the other three are bound by the pitch limits alone.
bool ReadBalance(const json& entry, const AnimationCheck& has, FootballBalanceSetup& balance, Problem& problem) {
    if (!entry.is_object()) return Fail(problem, "", "an entry must be an object");
    if (!ReadName(entry, balance.name, problem)) return false;
    if (!ReadField(entry, "center", balance.center, problem) || !ReadField(entry, "top", balance.top, problem) ||
        !ReadField(entry, "left", balance.left, problem) || !ReadField(entry, "right", balance.right, problem))
        return false;
    if (!AboveGround(balance.top, "top", problem)) return false;
    // The ball rolls on an arc about the centre: it needs a radius to every point of it.
    const std::pair<const char*, engine::Vec2> spokes[] = {
        {"top", balance.top}, {"left", balance.left}, {"right", balance.right}};
    for (const auto& [field, point] : spokes) {
        // In the built-in balance the top lies 1.0 from the centre and each side about 1.1, well
        // beyond this minimum of 0.05.
        if ((point - balance.center).Length() < 0.05f) return Fail(problem, field, "must lie away from 'center'");
    }
    if (!ReadAnimationField(entry, "idleAnimation", has, balance.idleAnimationName, problem) ||
        !ReadAnimationField(entry, "playAnimation", has, balance.playAnimationName, problem))
        return false;
    return ReadStake(entry, balance.stake, problem);
}

// Reads one list entry by entry; a list left too short plays `fallback` instead.
template <class Entry, class Reader>
void ReadList(const json& doc, const char* list, const std::string& path, size_t needed, const Reader& read,
              std::vector<Entry>& out, const std::vector<Entry>& fallback) {
    // A missing or mistyped list leaves `entries` empty, so it takes the same way to `fallback` as
    // a list with too few usable entries.
    auto it = doc.find(list);
    std::vector<Entry> entries;
    if (it == doc.end() || !it->is_array()) {
        engine::Log::Error(path + ": field '" + list + "': must be a list");
    } else {
        for (size_t i = 0; i < it->size(); ++i) {
            // Made anew for each element, so values half read from a refused entry cannot reach
            // the next one.
            Entry entry;
            Problem problem;
            if (read((*it)[i], entry, problem)) {
                entries.push_back(std::move(entry));
                continue;
            }
            std::string where = path + ": " + list + " entry " + std::to_string(i);
            // The type is tested before the name is read, since asking the JSON library for a
            // string from another type throws. With a name, the log line runs "kicks entry 1
            // (volley): field 'stake': is required".
            if ((*it)[i].is_object() && (*it)[i].contains("name") && (*it)[i]["name"].is_string())
                where += " (" + (*it)[i]["name"].get<std::string>() + ")";
            engine::Log::Error(where + (problem.field.empty() ? "" : ": field '" + problem.field + "'") + ": " +
                               problem.text + "; the entry is left out");
        }
    }
    // Usable entries are counted, not listed ones. If two of three kicks are refused, the one left
    // is below the two needed, and it is dropped as well in favour of the whole fallback list.
    if (entries.size() >= needed) {
        out = std::move(entries);
        return;
    }
    // A list that is missing or of another type was already logged above, so only a short one is
    // reported here.
    if (it != doc.end() && it->is_array()) {
        engine::Log::Error(path + ": field '" + list + "': " + std::to_string(entries.size()) + " usable entries, " +
                           std::to_string(needed) + " needed; the built-in " + list + " are played");
    }
    out = fallback;
}
} // namespace

// Has to keep at least two kicks and one balance, because ParseFootballSetup hands these lists out
// without checking them.
FootballSetup DefaultFootballSetup() {
    // The same as the shipped file, so a broken file still plays the mode as laid out.
    FootballSetup s;
    // The values follow the field order of FootballKickSetup: name, left and right point, idle
    // animation, left and right kick animation, stake. Reordering the struct's fields changes what
    // they mean.
    s.kicks = {
        {"low", {{{-1.4f, -1.85f}, {0.65f, -1.85f}}}, "football_idle", {"football_tap_left", "football_tap_right"}, 1},
        {"volley",
         {{{-1.5f, -1.4f}, {0.85f, -1.4f}}},
         "football_idle",
         {"football_volley_left", "football_volley_right"},
         2},
    };
    // The four points are centre, top, left and right, in that order.
    s.balances = {{"head", {0.2f, -0.8f}, {0.2f, 0.2f}, {-0.75f, -0.25f}, {1.15f, -0.25f}, "football_look_up",
                   "football_tilt", 5}};
    return s;
}

FootballSetup ParseFootballSetup(const std::string& text, const std::string& path, const AnimationCheck& has) {
    FootballSetup setup = DefaultFootballSetup();
    // With exceptions turned off, malformed text gives a discarded value instead of throwing.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Log::Error(path + (doc.is_discarded() ? ": not valid JSON" : ": must be an object") +
                           "; the built-in kicks and balances are played");
        return setup;
    }
    const FootballSetup fallback = setup;
    // The two lists are judged independently: a broken `balances` leaves the file's kicks in use.
    // Each lambda binds `has`, so ReadList can call both readers in the same way.
    ReadList(doc, "kicks", path, 2,
             [&](const json& e, FootballKickSetup& k, Problem& p) { return ReadKick(e, has, k, p); }, setup.kicks,
             fallback.kicks);
    ReadList(doc, "balances", path, 1,
             [&](const json& e, FootballBalanceSetup& b, Problem& p) { return ReadBalance(e, has, b, p); },
             setup.balances, fallback.balances);
    return setup;
}

FootballSetup LoadFootballSetup(const std::string& path, const AnimationCheck& has) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log::Error(path + ": cannot be read; the built-in kicks and balances are played");
        return DefaultFootballSetup();
    }
    std::ostringstream text;
    // An empty file opens without trouble but yields empty text, which is not valid JSON, so it
    // too ends in the defaults.
    text << in.rdbuf();
    return ParseFootballSetup(text.str(), path, has);
}

std::string FootballSetupPath() { return engine::Content::Path("modes/football.json"); }

} // namespace game
