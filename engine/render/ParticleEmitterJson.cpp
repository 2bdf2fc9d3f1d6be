/*
 * Reads particle emitter settings from JSON, checks them and evaluates their colour gradient. Load
 * passes file bytes to Parse, which starts from a default emitter and sends each key of the root
 * object to ReadField. The helpers share one Reader, which logs each fault under the emitter's
 * name and remembers that something failed, so reading goes on and one run can list several
 * mistakes. Range checks follow once the keys are read, and a single fault makes Parse return null
 * instead of a half-read emitter.
 */
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/JsonText.h"
#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace engine {
namespace {

using nlohmann::json;

// Converts JSON values and collects faults. It keeps a reference to the name, so that string must
// outlive the reader. The failed flag is never reset; use one reader per document.
class Reader {
public:
    explicit Reader(const std::string& name_) : name(name_) {}

    void Fail(const std::string& field, const std::string& what) {
        Log::Error(name + ": " + field + ": " + what);
        failed = true;
    }
    bool Failed() const { return failed; }

    static std::string Shown(const json& value) {
        std::string text = value.dump();
        // Limits quoted values to 40 characters, 37 plus the dots, so a large array cannot flood
        // the log.
        if (text.size() > 40) text = text.substr(0, 37) + "...";
        return std::string(JsonKindName(value)) + " " + text;
    }

    // Leaves out unchanged on failure, so the field keeps its default and the later range checks
    // do not complain about it a second time.
    bool Number(const json& value, const std::string& field, float& out) {
        if (!value.is_number() || !std::isfinite(value.get<double>())) {
            Fail(field, "expected a number, got " + Shown(value));
            return false;
        }
        out = value.get<float>();
        return true;
    }

    // A number, or [min, max].
    void Range(const json& value, const std::string& field, FloatRange& out) {
        float a = 0, b = 0;
        if (value.is_array() && value.size() == 2) {
            // The bounds may come in either order: [3, 1] is stored as min 1, max 3. Both must be
            // valid before out is written, and min <= max holds afterwards.
            if (Number(value[0], field + "[0]", a) && Number(value[1], field + "[1]", b)) out = {std::min(a, b), std::max(a, b)};
        } else if (value.is_number()) {
            if (Number(value, field, a)) out = {a, a};
        } else {
            Fail(field, "expected a number or [min, max], got " + Shown(value));
        }
    }

    void Vector(const json& value, const std::string& field, Vec2& out) {
        if (!value.is_array() || value.size() != 2) return Fail(field, "expected [x, y], got " + Shown(value));
        // The components are read separately, so a bad x does not hide a bad y.
        Number(value[0], field + "[0]", out.x);
        Number(value[1], field + "[1]", out.y);
    }

    // "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] in 0..1.
    void Colour(const json& value, const std::string& field, Color& out) {
        if (value.is_string()) {
            const std::string text = value.get<std::string>();
            // Requires only hex digits after the '#', which keeps std::stoul below from throwing.
            const bool shaped = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                                text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
            if (!shaped) return Fail(field, "expected \"#rrggbb\" or \"#rrggbbaa\", got " + Shown(value));
            // Reads two hex digits at the given offset. "#ff8000" gives 255, 128 and 0 from
            // offsets 1, 3 and 5, and alpha is 255 because the text has 7 characters.
            auto channel = [&](size_t at) { return static_cast<uint8_t>(std::stoul(text.substr(at, 2), nullptr, 16)); };
            out = Color::FromBytes(channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 255);
            return;
        }
        if (!value.is_array() || value.size() < 3 || value.size() > 4) {
            return Fail(field, "expected a colour string or [r, g, b, a], got " + Shown(value));
        }
        // Starting at 1 makes a three-element colour opaque.
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < value.size(); ++i) Number(value[i], field + "[" + std::to_string(i) + "]", c[i]);
        out = {c[0], c[1], c[2], c[3]};
    }

private:
    const std::string& name;
    bool failed = false;
};

void ReadBursts(Reader& reader, const json& value, ParticleEmitter& out) {
    if (!value.is_array()) return reader.Fail("bursts", "expected an array, got " + Reader::Shown(value));
    for (size_t i = 0; i < value.size(); ++i) {
        const std::string field = "bursts[" + std::to_string(i) + "]";
        const json& entry = value[i];
        if (!entry.is_object() || !entry.contains("count")) {
            reader.Fail(field, "expected {\"time\": seconds, \"count\": n}, got " + Reader::Shown(entry));
            // Skips only this entry, so faults in later bursts are reported too.
            continue;
        }
        ParticleBurst burst;
        if (entry.contains("time")) reader.Number(entry["time"], field + ".time", burst.time);
        // The test is on the JSON type, so 3.0 is refused although it is whole. A missing time is
        // fine and means the start of the cycle.
        if (!entry["count"].is_number_integer() || entry["count"].get<long long>() < 0) {
            reader.Fail(field + ".count", "expected a whole number >= 0, got " + Reader::Shown(entry["count"]));
            continue;
        }
        burst.count = entry["count"].get<int>();
        out.bursts.push_back(burst);
    }
}

void ReadGradient(Reader& reader, const json& value, ParticleEmitter& out) {
    if (!value.is_array() || value.size() < 2 || value.size() > 4) {
        return reader.Fail("colorOverLife", "expected 2 to 4 keys, got " + Reader::Shown(value));
    }
    for (size_t i = 0; i < value.size(); ++i) {
        const std::string field = "colorOverLife[" + std::to_string(i) + "]";
        const json& entry = value[i];
        if (!entry.is_object() || !entry.contains("t") || !entry.contains("color")) {
            reader.Fail(field, "expected {\"t\": 0..1, \"color\": ...}, got " + Reader::Shown(entry));
            continue;
        }
        ParticleColorKey key;
        reader.Number(entry["t"], field + ".t", key.time);
        reader.Colour(entry["color"], field + ".color", key.color);
        out.colorOverLife.push_back(key);
    }
    // Sorted after reading, so the indices in messages match the order in the text. ColorAt needs
    // ascending times. Stability keeps keys with equal times in written order, which makes a hard
    // colour step: with B then C both at 0.5, the blend ends on B at 0.5 and goes on from C just
    // after.
    std::stable_sort(out.colorOverLife.begin(), out.colorOverLife.end(),
                     [](const ParticleColorKey& a, const ParticleColorKey& b) { return a.time < b.time; });
}

// Accepts either a bare string or an object with type and an optional radius. The nested radius
// writes the same field as the top-level "radius"; nlohmann's default object iterates keys
// alphabetically, so "shape" comes later and its radius wins.
void ReadShape(Reader& reader, const json& root, ParticleEmitter& out) {
    const json& value = root["shape"];
    const json* type = &value;
    if (value.is_object()) {
        if (!value.contains("type")) return reader.Fail("shape.type", "missing");
        type = &value["type"];
        if (value.contains("radius")) reader.Number(value["radius"], "shape.radius", out.radius);
    }
    // A value that is not a string becomes empty text, which matches no shape and ends in the
    // error branch.
    const std::string text = type->is_string() ? type->get<std::string>() : "";
    if (text == "point") out.shape = EmitterShape::Point;
    else if (text == "circle") out.shape = EmitterShape::Circle;
    else reader.Fail("shape", "expected \"point\" or \"circle\", got " + Reader::Shown(*type));
}

void ReadField(Reader& reader, const std::string& key, const json& root, ParticleEmitter& out) {
    // Indexing a const object requires the key to exist; Parse passes only keys it found in root.
    const json& v = root[key];
    if (key == "duration") reader.Number(v, key, out.duration);
    else if (key == "loop") {
        if (v.is_boolean()) out.loop = v.get<bool>();
        else reader.Fail(key, "expected true or false, got " + Reader::Shown(v));
    }
    else if (key == "rate") reader.Number(v, key, out.rate);
    else if (key == "bursts") ReadBursts(reader, v, out);
    else if (key == "maxParticles") {
        // The limits are tested in the wide type before narrowing to int.
        if (v.is_number_integer() && v.get<long long>() >= 0 && v.get<long long>() <= 100000) out.maxParticles = v.get<int>();
        else reader.Fail(key, "expected a whole number 0..100000, got " + Reader::Shown(v));
    } else if (key == "lifetime") reader.Range(v, key, out.lifetime);
    else if (key == "speed") reader.Range(v, key, out.speed);
    else if (key == "direction") reader.Number(v, key, out.direction);
    else if (key == "coneAngle") reader.Number(v, key, out.coneAngle);
    else if (key == "gravity") reader.Vector(v, key, out.gravity);
    else if (key == "size") reader.Range(v, key, out.size);
    else if (key == "sizeOverLife") {
        // Reads into a temporary so that a bad second element does not leave sizeStart changed
        // alone.
        FloatRange r{out.sizeStart, out.sizeEnd};
        if (v.is_array() && v.size() == 2 && reader.Number(v[0], key + "[0]", r.min) && reader.Number(v[1], key + "[1]", r.max)) {
            out.sizeStart = r.min;
            out.sizeEnd = r.max;
        } else if (!v.is_array() || v.size() != 2) {
            reader.Fail(key, "expected [start, end] multipliers, got " + Reader::Shown(v));
        }
    } else if (key == "colorOverLife") ReadGradient(reader, v, out);
    else if (key == "rotation") reader.Range(v, key, out.rotation);
    else if (key == "rotationSpeed") reader.Range(v, key, out.rotationSpeed);
    else if (key == "shape") ReadShape(reader, root, out);
    else if (key == "radius") reader.Number(v, key, out.radius);
    else if (key == "space") {
        const std::string text = v.is_string() ? v.get<std::string>() : "";
        if (text == "world") out.space = SimulationSpace::World;
        else if (text == "local") out.space = SimulationSpace::Local;
        else reader.Fail(key, "expected \"world\" or \"local\", got " + Reader::Shown(v));
    } else if (key == "seed") {
        // The parser stores non-negative integers as unsigned, so this test turns away negatives
        // and fractions, and the limit makes the value fit 32 bits.
        if (v.is_number_unsigned() && v.get<unsigned long long>() <= 0xFFFFFFFFull) out.seed = v.get<uint32_t>();
        else reader.Fail(key, "expected a whole number 0..4294967295, got " + Reader::Shown(v));
    } else {
        // Most likely a misspelt field; say so rather than ignore it quietly.
        reader.Fail(key, "unknown field");
    }
}

} // namespace

std::optional<ParticleEmitter> ParticleEmitter::Parse(const std::string& name, std::string_view text) {
    Reader reader(name);
    json root;
    std::string error;
    // The comma operator logs first and then yields nullopt as the return value.
    if (!ParseJson(text, root, error)) return reader.Fail("emitter", error), std::nullopt;
    if (!root.is_object()) return reader.Fail("emitter", "expected an object, got " + Reader::Shown(root)), std::nullopt;
    ParticleEmitter emitter;
    for (auto it = root.begin(); it != root.end(); ++it) ReadField(reader, it.key(), root, emitter);
    // These checks run on the finished emitter, so they do not depend on key order, and absent
    // fields pass through their defaults.
    if (emitter.duration <= 0) reader.Fail("duration", "must be above 0");
    if (emitter.rate < 0) reader.Fail("rate", "must not be negative");
    // Checking min is enough because Range stores the smaller bound there.
    if (emitter.lifetime.min <= 0) reader.Fail("lifetime", "must be above 0");
    if (emitter.radius < 0) reader.Fail("radius", "must not be negative");
    if (reader.Failed()) return std::nullopt;
    return emitter;
}

std::optional<ParticleEmitter> ParticleEmitter::Load(const std::string& path) {
    std::optional<std::vector<uint8_t>> bytes = ReadFileBytes(path);
    if (!bytes) {
        Log::Error(path + ": particle emitter cannot be read");
        return std::nullopt;
    }
    // The view borrows the byte buffer, which lives until Parse returns.
    return Parse(path, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

// Holds the first colour before the first key and the last colour after the last one. With keys at
// 0, 0.5 and 1, t = 0.75 passes the first pair, falls in the second and blends by (0.75 - 0.5) /
// 0.5 = 0.5.
Color ParticleEmitter::ColorAt(float t) const {
    if (colorOverLife.empty()) return Color::White();
    if (t <= colorOverLife.front().time) return colorOverLife.front().color;
    for (size_t i = 1; i < colorOverLife.size(); ++i) {
        const ParticleColorKey& a = colorOverLife[i - 1];
        const ParticleColorKey& b = colorOverLife[i];
        if (t <= b.time) {
            const float span = b.time - a.time;
            return Lerp(a.color, b.color, span > 0 ? (t - a.time) / span : 1.0f);
        }
    }
    return colorOverLife.back().color;
}

} // namespace engine
