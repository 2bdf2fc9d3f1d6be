/*
 * Reads the feeding waves from a JSON file, checks them, and works out the waves past the end of
 * the list. LoadFeedingWaves falls back to built-in waves when the file is unreadable, malformed
 * or without a usable wave, so its result is never empty. A single bad wave is left out and a bad
 * rule field keeps its value, each with a log line. At and SpeedAt then answer for later indices
 * by repeating the last waves, faster and narrower each round; both must use the same cycle
 * arithmetic.
 */
#include "game/modes/FeedingWaves.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/Content.h"

namespace game {
namespace {
using nlohmann::json;

std::string Number(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// The is_number test comes first because get<double> throws on a string or an object.
bool Finite(const json& v) { return v.is_number() && std::isfinite(v.get<double>()); }

// An empty answer means the wave is good.
std::string CheckWave(const json& entry, float maxSize, FeedLevel& wave) {
    if (!entry.is_object()) return "must be an object with 'canonVelocity' and 'sizes'";
    // Unknown names are refused, so a misspelt field is reported instead of being ignored.
    for (const auto& item : entry.items()) {
        if (item.key() != "canonVelocity" && item.key() != "sizes") return "field '" + item.key() + "': unknown field";
    }
    auto speed = entry.find("canonVelocity");
    if (speed == entry.end()) return "field 'canonVelocity': is required";
    if (!Finite(*speed)) return "field 'canonVelocity': must be a number";
    const double v = speed->get<double>();
    // A still cannon would leave a wave that no aim can finish.
    if (std::fabs(v) < 1 || std::fabs(v) > 720) {
        return "field 'canonVelocity': must be between 1 and 720 degrees per second either way (got " + Number(v) + ")";
    }
    auto sizes = entry.find("sizes");
    if (sizes == entry.end()) return "field 'sizes': is required";
    if (!sizes->is_array() || sizes->empty() || sizes->size() > size_t(maxChicksPerWave)) {
        return "field 'sizes': must list 1 to " + std::to_string(maxChicksPerWave) + " platform widths" +
               (sizes->is_array() ? " (got " + std::to_string(sizes->size()) + ")" : "");
    }
    // The wave is filled while the sizes are still being checked, so after a non-empty answer it
    // may be half filled and must be dropped.
    wave.canonVelocity = float(v);
    wave.sizes.clear();
    for (size_t i = 0; i < sizes->size(); ++i) {
        const json& s = (*sizes)[i];
        const std::string where = "field 'sizes[" + std::to_string(i) + "]': ";
        if (!Finite(s)) return where + "must be a number";
        const double w = s.get<double>();
        if (w < 0.3 || w > maxSize) {
            return where + "must be between 0.3 and " + Number(maxSize) + " (got " + Number(w) + ")";
        }
        wave.sizes.push_back(float(w));
    }
    return "";
}

void ReadRule(const json& doc, const std::string& path, FeedingWaves& out) {
    auto rule = doc.find("beyondLast");
    if (rule == doc.end()) return;
    if (!rule->is_object()) {
        engine::Log::Error(path + ": field 'beyondLast': must be an object; the built-in rule is used");
        return;
    }
    // Both bounds are inclusive, and field points at the value that stays when an entry is missing
    // or bad.
    const struct {
        const char* name;
        float* field;
        double low, high;
    } fields[] = {{"speedStep", &out.speedStep, 0, 200},
                  {"maxSpeed", &out.maxSpeed, 1, 720},
                  {"sizeStep", &out.sizeStep, 0, 1},
                  {"minSize", &out.minSize, 0.3, 3}};
    for (const auto& f : fields) {
        auto it = rule->find(f.name);
        if (it == rule->end()) continue;
        if (!Finite(*it) || it->get<double>() < f.low || it->get<double>() > f.high) {
            engine::Log::Error(path + ": beyondLast: field '" + f.name + "': must be a number from " + Number(f.low) +
                               " to " + Number(f.high) + "; kept at " + Number(*f.field));
            continue;
        }
        *f.field = float(it->get<double>());
    }
    if (auto it = rule->find("repeatLast"); it != rule->end()) {
        if (!it->is_number_integer() || it->get<int64_t>() < 1) {
            engine::Log::Error(path + ": beyondLast: field 'repeatLast': must be a whole number of at least 1; kept at " +
                               std::to_string(out.repeatLast));
        } else {
            // Capped before the cast, so a large number cannot overflow int; At and SpeedAt clamp
            // it again to the number of waves.
            out.repeatLast = int(std::min<int64_t>(it->get<int64_t>(), 1000));
        }
    }
}
} // namespace

FeedLevel FeedingWaves::At(int n) const {
    if (waves.empty()) return {};
    const int count = int(waves.size());
    // Listed waves come back as written, and a negative n gives the first one.
    if (n < count) return waves[size_t(std::max(n, 0))];
    const int cycle = std::clamp(repeatLast, 1, count);
    // With 4 waves and a cycle of 2, n = 4, 5, 6 takes the waves at 2, 3, 2 in rounds 1, 1, 2.
    const int past = n - count;
    const int round = past / cycle + 1;
    FeedLevel wave = waves[size_t(count - cycle + past % cycle)];
    wave.canonVelocity = SpeedAt(n);
    // The inner min keeps a platform that is already below minSize from growing. With sizeStep
    // 0.1, minSize 0.8 and round 3, a width of 1.0 becomes 0.8, while 0.6 stays 0.6.
    for (float& s : wave.sizes) s = std::max(s - sizeStep * float(round), std::min(minSize, s));
    return wave;
}

float FeedingWaves::SpeedAt(int n) const {
    if (waves.empty()) return 0;
    const int count = int(waves.size());
    if (n < count) return waves[size_t(std::max(n, 0))].canonVelocity;
    const int cycle = std::clamp(repeatLast, 1, count);
    const int past = n - count;
    const int round = past / cycle + 1;
    const float velocity = waves[size_t(count - cycle + past % cycle)].canonVelocity;
    // Works on the size of the speed and puts the sign back afterwards, so the direction survives.
    // With speedStep 10 and maxSpeed 150, -90 in round 2 gives -110. A wave listed at 200 stays at
    // 200, since the cap never slows it down.
    const float speed = std::min(std::fabs(velocity) + speedStep * float(round), std::max(maxSpeed, std::fabs(velocity)));
    return velocity < 0 ? -speed : speed;
}

FeedingWaves DefaultFeedingWaves() {
    FeedingWaves w;
    // The signs alternate, so the cannon turns the other way in each next wave.
    w.waves = {{60, {1.2f}}, {-70, {1.2f, 1.2f}}, {80, {1.1f, 1.1f, 1.1f}}, {-90, {1.0f, 1.0f, 1.0f, 1.0f}}};
    w.repeatLast = 2;
    return w;
}

std::string FeedingWavesPath() { return engine::Content::Path("modes/feeding-waves.json"); }

FeedingWaves LoadFeedingWaves(const std::string& path, float maxSize) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log::Error(path + ": cannot be read; the built-in feeding waves are used");
        return DefaultFeedingWaves();
    }
    std::stringstream text;
    text << in.rdbuf();
    // The false makes a parse error yield a discarded value instead of an exception, which the
    // check below relies on.
    const json doc = json::parse(text.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Log::Error(path + ": not a valid JSON object; the built-in feeding waves are used");
        return DefaultFeedingWaves();
    }
    FeedingWaves out;
    auto list = doc.find("waves");
    if (list == doc.end() || !list->is_array()) {
        engine::Log::Error(path + ": field 'waves': must be a list of waves; the built-in feeding waves are used");
        return DefaultFeedingWaves();
    }
    for (size_t i = 0; i < list->size(); ++i) {
        FeedLevel wave;
        const std::string problem = CheckWave((*list)[i], maxSize, wave);
        if (!problem.empty()) {
            engine::Log::Error(path + ": waves[" + std::to_string(i) + "]: " + problem + "; wave left out");
            continue;
        }
        out.waves.push_back(std::move(wave));
    }
    if (out.waves.empty()) {
        engine::Log::Error(path + ": no usable wave; the built-in feeding waves are used");
        return DefaultFeedingWaves();
    }
    // Set before ReadRule, which replaces it just when the file gives a valid repeatLast. Waves
    // left out do not count: 2 usable ones give 2, 10 give 3.
    out.repeatLast = std::min(3, int(out.waves.size()));
    ReadRule(doc, path, out);
    return out;
}

} // namespace game
