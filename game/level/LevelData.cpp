/*
 * Turns the JSON level table into a list of LevelSettings whose length the caller fixes before any
 * file is opened. LoadLevels walks the block files or hands a single-list table to ParseLevels,
 * and both routes end in FillLevels, which runs ReadEntry on one entry at a time. An entry is read
 * into a scratch LevelSettings and moved into its slot once it has passed the checks, so a refused
 * entry leaves the slot at its default. The readers return false after filling a Problem, which
 * FillLevels turns into a log line.
 */
#include "game/level/LevelData.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/scene/Content.h"
#include "game/fruits/FruitKinds.h"

namespace game {
namespace {
using nlohmann::json;

// The first fault found in an entry. An empty field means the entry as a whole is wrong, and
// FillLevels then leaves the field part out of its log line.
struct Problem {
    std::string field, text;
};

bool Fail(Problem& problem, std::string field, std::string text) {
    problem = {std::move(field), std::move(text)};
    return false;
}

// Each reader leaves the default in place when the field is absent.
bool ReadInt(const json& entry, const char* name, int32_t minimum, int32_t& out, Problem& problem) {
    auto it = entry.find(name);
    // An absent field is judged by the value already in out: seedsAmount comes in as 0 with a
    // minimum of 1 and is refused, while badSeedsAmount comes in as 0 with a minimum of 0 and
    // passes.
    if (it == entry.end()) return out >= minimum || Fail(problem, name, "is required");
    if (!it->is_number_integer()) return Fail(problem, name, "must be a whole number");
    // The value is checked as 64 bits before the cast below, so 5000000000 is refused rather than
    // cut down to fit int32_t.
    const int64_t v = it->get<int64_t>();
    if (v < minimum || v > 100000) {
        return Fail(problem, name, "must be between " + std::to_string(minimum) + " and 100000 (got " +
                                    std::to_string(v) + ")");
    }
    out = int32_t(v);
    return true;
}

bool ReadFloat(const json& entry, const char* name, float minimum, float& out, Problem& problem) {
    auto it = entry.find(name);
    if (it == entry.end()) return true;
    if (!it->is_number()) return Fail(problem, name, "must be a number");
    const double v = it->get<double>();
    if (!std::isfinite(v) || std::fabs(v) > 1e6) return Fail(problem, name, "must be a finite number");
    if (v < minimum) {
        std::ostringstream text;
        text << "must be at least " << minimum << " (got " << v << ")";
        return Fail(problem, name, text.str());
    }
    out = float(v);
    return true;
}

bool ReadBool(const json& entry, const char* name, bool& out, Problem& problem) {
    auto it = entry.find(name);
    if (it == entry.end()) return true;
    if (!it->is_boolean()) return Fail(problem, name, "must be true or false");
    out = it->get<bool>();
    return true;
}

template <class E>
bool ReadName(const json& entry, const char* name, std::optional<E> (*fromName)(std::string_view), E& out,
              Problem& problem) {
    auto it = entry.find(name);
    if (it == entry.end()) return true;
    if (!it->is_string()) return Fail(problem, name, "must be a name");
    const std::optional<E> v = fromName(it->get<std::string>());
    if (!v) return Fail(problem, name, "unknown value '" + it->get<std::string>() + "'");
    out = *v;
    return true;
}

// Fills s as it goes, so after a false return s can hold a mix of read and default values and the
// caller has to drop it.
bool ReadEntry(const json& entry, LevelSettings& s, Problem& problem) {
    if (!entry.is_object()) return Fail(problem, "", "an entry must be an object");
    auto fruit = entry.find("fruit");
    if (fruit == entry.end() || !fruit->is_string()) return Fail(problem, "fruit", "must name a fruit type");
    const std::optional<FruitType> type = FruitTypeFromName(fruit->get<std::string>());
    if (!type) return Fail(problem, "fruit", "unknown fruit type '" + fruit->get<std::string>() + "'");
    const FruitKind* kind = FindFruitKind(*type);
    if (kind == nullptr) return Fail(problem, "fruit", "no fruit class plays '" + fruit->get<std::string>() + "' yet");
    s.fruitType = *type;
    // Whatever counts LevelSettings starts with are cleared, so an entry that leaves out
    // bombsAmount gets 0 and not the default level's number.
    s.seedsAmount = 0; // required; the other counts default to none
    s.badSeedsAmount = 0;
    s.bombsAmount = 0;
    const bool ok = ReadInt(entry, "seedsAmount", 1, s.seedsAmount, problem) &&
                    ReadInt(entry, "badSeedsAmount", 0, s.badSeedsAmount, problem) &&
                    ReadInt(entry, "bombsAmount", 0, s.bombsAmount, problem) &&
                    ReadFloat(entry, "radius", 0.05f, s.radius, problem) &&
                    ReadFloat(entry, "speed", -1e6f, s.speed, problem) &&
                    ReadFloat(entry, "henSpeed", -1e6f, s.henSpeed, problem) &&
                    ReadBool(entry, "insectPresent", s.insectPresent, problem) &&
                    ReadFloat(entry, "seedsWidth", 0, s.seedsWidth, problem) &&
                    ReadName(entry, "tutorialType", &TutorialTypeFromName, s.tutorialType, problem) &&
                    ReadFloat(entry, "timeFor3Stars", 0, s.timeFor3Stars, problem) &&
                    ReadFloat(entry, "timeFor2Stars", 0, s.timeFor2Stars, problem) &&
                    ReadFloat(entry, "turnsToRespawn", 0, s.turnsToRespawn, problem) &&
                    ReadBool(entry, "hasFog", s.hasFog, problem) &&
                    ReadName(entry, "gameplayChangingSeedType", &GameplayChangingSeedTypeFromName,
                             s.gameplayChangingSeedType, problem);
    if (!ok) return false;
    // Compared after both have been read, so an entry that gives one time is measured against the
    // default of the other. With timeFor3Stars at 30, a timeFor2Stars of 30 passes and 20 is
    // refused.
    if (s.timeFor2Stars < s.timeFor3Stars) {
        return Fail(problem, "timeFor2Stars", "must not be shorter than timeFor3Stars");
    }
    if (kind->checkEntry != nullptr) {
        std::string field, text;
        if (!kind->checkEntry(s, field, text)) return Fail(problem, field, text);
    }
    // The section may be absent, and s.fruit then keeps its starting value. When it is present,
    // checkSection is called without a null test, so a kind has to supply one.
    auto section = entry.find(kind->section);
    if (section != entry.end()) {
        if (!section->is_object()) return Fail(problem, kind->section, "must be an object");
        std::string field, text;
        if (!kind->checkSection(*section, field, text)) return Fail(problem, std::string(kind->section) + "." + field, text);
        s.fruit = *section;
    }
    // Called a second time because the first call ran before s.fruit held the section; a rule that
    // joins the section with the common fields can be judged only now.
    if (kind->checkEntry != nullptr) {
        std::string field, text;
        if (!kind->checkEntry(s, field, text)) return Fail(problem, field, text);
    }
    return true;
}

// Expects an entry that ReadEntry has accepted, since it.key() needs an object. The result is a
// warning alone: the level keeps its settings.
void WarnUnknownFields(const json& entry, const std::string& where) {
    // A field added to ReadEntry has to be added here too, or entries using it are reported as
    // unknown although it was read.
    static const std::set<std::string, std::less<>> known = {
        "fruit",       "seedsAmount",   "badSeedsAmount", "bombsAmount",    "radius",
        "speed",       "henSpeed",      "insectPresent",  "seedsWidth",     "tutorialType",
        "timeFor3Stars", "timeFor2Stars", "turnsToRespawn", "hasFog",       "gameplayChangingSeedType",
        "comment",     "made",          "tuned"}; // written by tools/levels/fill_blocks.py and tune_curve.py
    const FruitKind* kind = nullptr;
    if (auto f = entry.find("fruit"); f != entry.end() && f->is_string()) {
        if (auto type = FruitTypeFromName(f->get<std::string>())) kind = FindFruitKind(*type);
    }
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        if (known.count(it.key()) != 0 || (kind != nullptr && it.key() == kind->section)) continue;
        engine::Log::Warning(where + ": field '" + it.key() + "': unknown field, ignored");
    }
}
} // namespace

std::string LevelsPath() { return engine::Content::Path("levels/levels.json"); }

namespace {
// Fills levels[first ...] from one "levels" list, at most `limit` entries; logs name the file and
// the level's own number.
void FillLevels(const json& doc, const std::string& path, std::vector<LevelSettings>& levels, size_t first,
                size_t limit) {
    if (!doc.is_object() || !doc.contains("levels") || !doc["levels"].is_array()) {
        engine::Log::Error(path + ": field 'levels': must be a list of level entries; its levels play the default cob");
        return;
    }
    const json& list = doc["levels"];
    // With 50 levels, the block starting at 40 has room for min(20, 10) = 10 entries. A start at
    // or past the end gives 0, which avoids the unsigned subtraction wrapping round.
    const size_t room = first < levels.size() ? std::min(limit, levels.size() - first) : 0;
    for (size_t i = 0; i < list.size() && i < room; ++i) {
        const std::string where = path + ": level " + std::to_string(first + i);
        LevelSettings read;
        Problem problem;
        if (ReadEntry(list[i], read, problem)) {
            levels[first + i] = std::move(read);
            WarnUnknownFields(list[i], where);
            continue;
        }
        engine::Log::Error(where + (problem.field.empty() ? "" : ": field '" + problem.field + "'") + ": " +
                           problem.text + "; the level plays the default cob");
    }
    if (list.size() > room) {
        engine::Log::Warning(path + ": " + std::to_string(list.size() - room) + " entries past level " +
                             std::to_string(first + room - 1) + " are ignored");
    }
}

// An unreadable file and an empty one both give an empty string, so ok tells them apart; the empty
// one is then turned down by the JSON parser.
std::string ReadText(const std::string& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    ok = bool(in);
    std::ostringstream text;
    if (ok) text << in.rdbuf();
    return text.str();
}

// A block names a file beside the table; nothing else is read.
bool IsPlainFileName(const std::string& name) {
    // Between 1 and 63 characters pass. Refusing both slashes and a leading dot keeps out names
    // such as '..' and '../other.json'.
    return !name.empty() && name.size() < 64 && name.find_first_of("/\\") == std::string::npos && name[0] != '.';
}

size_t CountGiven(const std::vector<bool>& given) { return size_t(std::count(given.begin(), given.end(), true)); }
} // namespace

std::vector<LevelSettings> ParseLevels(const std::string& text, const std::string& path, int32_t count) {
    std::vector<LevelSettings> levels(size_t(std::max(count, 0)));
    // The false turns exceptions off, so broken text comes back as a discarded value that has to
    // be tested before use.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        engine::Log::Error(path + ": not valid JSON; every level plays the default cob");
        return levels;
    }
    FillLevels(doc, path, levels, 0, levels.size());
    return levels;
}

std::vector<LevelSettings> LoadLevels(const std::string& path, int32_t count, int32_t* givenOut) {
    if (givenOut != nullptr) *givenOut = 0;
    std::vector<LevelSettings> levels(size_t(std::max(count, 0)));
    bool ok = false;
    const std::string text = ReadText(path, ok);
    if (!ok) {
        engine::Log::Error(path + ": cannot be read; every level plays the default cob");
        return levels;
    }
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        engine::Log::Error(path + ": not valid JSON; every level plays the default cob");
        return levels;
    }
    // A table with neither key also goes to ParseLevels, whose FillLevels call logs the error.
    // When both keys are present, blocks wins and levels is not read.
    if (!doc.is_object() || !doc.contains("blocks")) {
        if (givenOut != nullptr && doc.is_object() && doc.contains("levels") && doc["levels"].is_array())
            *givenOut = int32_t(std::min(doc["levels"].size(), levels.size()));
        return ParseLevels(text, path, count);
    }
    const json& blocks = doc["blocks"];
    if (!blocks.is_array()) {
        engine::Log::Error(path + ": field 'blocks': must be a list of file names; every level plays the default cob");
        return levels;
    }
    // For 'a/b/levels.json' this gives 'a/b/'. Without a slash, npos + 1 wraps to 0 and the folder
    // is empty, so block names are used as they stand.
    const std::string folder = path.substr(0, path.find_last_of('/') + 1);
    std::vector<bool> given(levels.size(), false);
    // A block's place in the list fixes its levels, so a block that fails does not shift the later
    // ones. With 50 levels, blocks 0, 1 and 2 are read and block 3, starting at 60, is not.
    for (size_t b = 0; b < blocks.size() && b * levelsPerBlock < levels.size(); ++b) {
        const std::string where = path + ": block " + std::to_string(b);
        if (!blocks[b].is_string() || !IsPlainFileName(blocks[b].get<std::string>())) {
            engine::Log::Error(where + ": must name a file beside the table; its levels play the default cob");
            continue;
        }
        const std::string file = folder + blocks[b].get<std::string>();
        const std::string blockText = ReadText(file, ok);
        // The null json used for an unreadable file does not count as discarded, so ok has to be
        // tested as well.
        const json blockDoc = ok ? json::parse(blockText, nullptr, false) : json();
        if (!ok || blockDoc.is_discarded()) {
            engine::Log::Error(file + (ok ? ": not valid JSON" : ": cannot be read") + "; its levels play the default cob");
            continue;
        }
        FillLevels(blockDoc, file, levels, b * levelsPerBlock, levelsPerBlock);
        // Marks the slots for which the file holds an entry, including those that ReadEntry
        // refused, so the count says what is written and not what was accepted.
        const size_t n = blockDoc.contains("levels") && blockDoc["levels"].is_array() ? blockDoc["levels"].size() : 0;
        for (size_t i = 0; i < n && i < levelsPerBlock && b * levelsPerBlock + i < levels.size(); ++i)
            given[b * levelsPerBlock + i] = true;
    }
    if (givenOut != nullptr) *givenOut = int32_t(CountGiven(given));
    static std::set<std::string, std::less<>> toldShort; // said once a run, not at every scene load
    if (CountGiven(given) < levels.size() && toldShort.insert(path).second) {
        engine::Log::Info(path + ": " + std::to_string(levels.size() - CountGiven(given)) +
                          " levels have no entry yet and play the default cob");
    }
    return levels;
}

} // namespace game
