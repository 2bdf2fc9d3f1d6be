/*
 * Turns JSON into a Patch. ParsePatch parses a sound file's text and hands the document to
 * ReadPatch, which reads the fields for its use, then the voices, then the master effects.
 * Problems found on the way go into one shared list while reading carries on with fallback values,
 * so a single pass can report several mistakes. ReadPatch succeeds when its own call added no
 * error; after a failure the output patch may be partly filled.
 */
#include "engine/audio/synth/PatchReader.h"

#include <nlohmann/json.hpp>

#include "engine/audio/synth/JsonFields.h"
#include "engine/audio/synth/NoteText.h"
#include "engine/audio/synth/Song.h"

namespace engine::synth {
namespace {

using nlohmann::json;

// A frequency or a plain number: note names are allowed where `notes` is set.
std::optional<float> CurveValue(const json& value, bool notes, float min, float max) {
    float number = 0.0f;
    if (value.is_number()) {
        number = value.get<float>();
    } else if (notes && value.is_string()) {
        // A note name becomes hertz before the range test, so "A4" gives 69, then 440, and the
        // bounds apply to 440.
        const auto midi = ParsePitch(value.get<std::string>());
        if (!midi) return std::nullopt;
        number = MidiToHz(*midi);
    } else {
        return std::nullopt;
    }
    // The negated form also refuses NaN, for which both comparisons are false.
    if (!(number >= min && number <= max)) return std::nullopt;
    return number;
}

Glide ReadGlide(JsonFields& fields) {
    const std::string text = fields.Text("glide", "smooth");
    if (text == "smooth") return Glide::Smooth;
    if (text == "linear") return Glide::Linear;
    if (text == "step") return Glide::Step;
    // An unknown word is reported and read as smooth, so the caller can finish the curve and find
    // further mistakes.
    fields.Error("glide", "'" + text + "' is not smooth, linear or step");
    return Glide::Smooth;
}

// A number, a note name, or [[seconds, value], ...] with rising times.
Curve ReadCurve(JsonFields& fields, const char* key, float fallback, float min, float max, bool notes) {
    // This constant stays in place unless a valid value or a complete list replaces it, so the
    // result holds at least one point on every path. Curve::First relies on that, since it reads
    // the front point without a check.
    Curve curve = Curve::Constant(fallback);
    // The glide sits beside the curve's key in the same object, so a voice's freq and its filter's
    // cutoff each have their own.
    curve.glide = ReadGlide(fields);
    const json* value = fields.Get(key);
    if (value == nullptr) return curve;
    // The casts only shorten the message; the callers pass whole bounds such as 10 and 22000.
    const std::string range = std::to_string(static_cast<int>(min)) + " .. " + std::to_string(static_cast<int>(max));
    if (!value->is_array()) {
        if (auto single = CurveValue(*value, notes, min, max)) curve.points = {{0.0f, *single}};
        else fields.Error(key, DescribeJson(*value) + " is not a value in " + range + (notes ? " or a note name" : ""));
        return curve;
    }
    // Points gather in a local list, so a bad point halfway leaves the fallback intact rather than
    // half a curve.
    std::vector<std::pair<float, float>> points;
    for (const json& point : *value) {
        // The order matters: point[0] is touched only once the entry is known to be a pair, and
        // converted only once it is known to be a number.
        const bool shaped = point.is_array() && point.size() == 2 && point[0].is_number() && point[0].get<float>() >= 0.0f;
        const auto v = shaped ? CurveValue(point[1], notes, min, max) : std::nullopt;
        // Testing v first keeps point[0] from being read on a misshapen entry, for which v is
        // empty. Equal times pass, as in [0.1, 880] followed by [0.1, 440]; a time below the
        // previous one is refused.
        if (!v || (!points.empty() && point[0].get<float>() < points.back().first)) {
            fields.Error(key, "point " + DescribeJson(point) + " must be [seconds, value] with seconds rising and value in " + range);
            return curve;
        }
        points.emplace_back(point[0].get<float>(), *v);
    }
    if (points.empty()) fields.Error(key, "needs at least one point");
    else curve.points = std::move(points);
    return curve;
}

Filter ReadFilter(JsonFields& parent, const char* key) {
    Filter filter;
    const json* value = parent.Get(key);
    // Without the key the filter keeps type None, which the renderer skips in the master chain.
    if (value == nullptr) return filter;
    if (!value->is_object()) {
        parent.Error(key, "expected an object");
        return filter;
    }
    // The nested reader writes to the parent's problem list and extends its path, so below
    // "peck.json: voice 2" a message opens with "peck.json: voice 2: filter".
    JsonFields fields(*value, parent.Where() + ": " + key, parent.Report());
    const std::string type = fields.Text("type", "");
    if (type == "lowpass") filter.type = FilterType::LowPass;
    else if (type == "highpass") filter.type = FilterType::HighPass;
    else if (type == "bandpass") filter.type = FilterType::BandPass;
    else fields.Error("type", "'" + type + "' is not lowpass, highpass or bandpass");
    filter.cutoff = ReadCurve(fields, "cutoff", 1000.0f, 10.0f, 22000.0f, false);
    filter.q = fields.Number("q", 0.0f, 0.0f, 30.0f);
    return filter;
}

// Runs `read` on a sub-object when it is there.
template <typename Read>
void ReadObject(JsonFields& parent, const char* key, Read read) {
    const json* value = parent.Get(key);
    // When the object is absent `read` does not run, so whatever the target already holds stays as
    // its default.
    if (value == nullptr) return;
    if (!value->is_object()) {
        parent.Error(key, "expected an object");
        return;
    }
    JsonFields fields(*value, parent.Where() + ": " + key, parent.Report());
    read(fields);
}

Wave ReadWave(JsonFields& fields) {
    const std::string text = fields.Text("wave", "");
    if (text == "sine") return Wave::Sine;
    if (text == "square") return Wave::Square;
    if (text == "triangle") return Wave::Triangle;
    if (text == "saw") return Wave::Saw;
    if (text == "noise") return Wave::Noise;
    fields.Error("wave", "'" + text + "' is not sine, square, triangle, saw or noise");
    return Wave::Sine;
}

Voice ReadVoice(JsonFields& fields, int index) {
    Voice voice;
    voice.wave = ReadWave(fields);
    // The wave must be read before this line because it picks the default: 0 (white) for noise,
    // 440 Hz for the others.
    voice.freq = ReadCurve(fields, "freq", voice.wave == Wave::Noise ? 0.0f : 440.0f, 0.0f, 22000.0f, true);
    voice.duty = fields.Number("duty", 0.5f, 0.01f, 0.99f);
    ReadObject(fields, "vibrato", [&](JsonFields& f) {
        voice.vibrato.rate = f.Number("rate", 0.0f, 0.0f, 50.0f);
        voice.vibrato.depth = f.Number("depth", 0.0f, 0.0f, 24.0f);
    });
    ReadObject(fields, "env", [&](JsonFields& f) {
        // The fallbacks come from the Envelope struct itself, so its defaults are kept in one
        // place.
        voice.env.attack = f.Number("attack", voice.env.attack, 0.0f, 10.0f);
        voice.env.decay = f.Number("decay", voice.env.decay, 0.0f, 30.0f);
        voice.env.sustain = f.Number("sustain", voice.env.sustain, 0.0f, 1.0f);
        // The lower bound is 0.0005 s, about 22 samples at 44100 Hz, so zero is not an accepted
        // release.
        voice.env.release = f.Number("release", voice.env.release, 0.0005f, 30.0f);
        voice.env.curve = f.Integer("curve", voice.env.curve, 1, 6);
    });
    voice.start = fields.Number("start", 0.0f, 0.0f, 60.0f);
    // The fallback lies below the allowed range: -1 marks a voice without its own length, whose
    // gate GateFor works out from the job. A written 0 is a real gate of zero seconds.
    voice.length = fields.Number("length", -1.0f, 0.0f, 60.0f);
    voice.gain = fields.Number("gain", 1.0f, 0.0f, 16.0f);
    voice.drive = fields.Number("drive", 0.0f, 0.0f, 50.0f);
    voice.filter = ReadFilter(fields, "filter");
    voice.repeat = fields.Integer("repeat", 1, 1, 64);
    voice.every = fields.Number("every", 0.1f, 0.0f, 10.0f);
    voice.pitchStep = fields.Number("pitchStep", 0.0f, -48.0f, 48.0f);
    voice.gainStep = fields.Number("gainStep", 1.0f, 0.0f, 4.0f);
    // Defaulting to the voice's number gives two noise voices without seeds different noise, while
    // the same file still renders the same way each time.
    voice.seed = static_cast<uint32_t>(fields.Integer("seed", index, 0, 1 << 30));
    return voice;
}

void ReadMaster(JsonFields& fields, Patch& patch) {
    patch.filter = ReadFilter(fields, "filter");
    patch.distortion = fields.Number("distortion", 0.0f, 0.0f, 50.0f);
    ReadObject(fields, "crush", [&](JsonFields& f) {
        // Left out, bits stays 0, below the range for written values, and CrushBits then skips the
        // rounding and applies just the sample hold.
        patch.crush.bits = f.Integer("bits", 0, 1, 16);
        patch.crush.hold = f.Integer("hold", 1, 1, 64);
    });
    ReadObject(fields, "echo", [&](JsonFields& f) {
        // The delay is required because Echo's own default of 0 means off, so an echo object
        // without it would do nothing.
        patch.echo.delay = f.RequiredNumber("delay", 0.001f, 2.0f);
        patch.echo.feedback = f.Number("feedback", 0.3f, 0.0f, 0.95f);
        patch.echo.mix = f.Number("mix", 0.4f, 0.0f, 2.0f);
    });
}

void ReadVoices(JsonFields& fields, Patch& patch) {
    const json* voices = fields.Get("voices");
    if (voices == nullptr || !voices->is_array() || voices->empty()) {
        fields.Error("voices", voices == nullptr ? "missing" : "expected a list of at least one voice");
        return;
    }
    int index = 0;
    for (const json& value : *voices) {
        // Counting before the type check makes the numbers start at 1 and include broken entries,
        // so "voice 3" is the third entry in the list.
        ++index;
        const std::string where = fields.Where() + ": voice " + std::to_string(index);
        if (!value.is_object()) {
            fields.Report().errors.push_back(where + ": expected an object");
            // The remaining voices are still read, so their mistakes are reported too.
            continue;
        }
        JsonFields voiceFields(value, where, fields.Report());
        patch.voices.push_back(ReadVoice(voiceFields, index));
    }
}

} // namespace

bool ReadPatch(const json& object, const std::string& where, PatchUse use, Patch& out, Problems& problems) {
    if (!object.is_object()) {
        problems.errors.push_back(where + ": expected an object");
        return false;
    }
    // Comparing counts instead of asking Ok() lets several patches share one list: errors left by
    // an earlier patch do not fail this one.
    const size_t errorsBefore = problems.errors.size();
    JsonFields fields(object, where, problems);
    if (use == PatchUse::Sound) {
        out.duration = fields.RequiredNumber("duration", 0.005f, 60.0f);
        out.sampleRate = fields.Integer("sampleRate", out.sampleRate, 8000, 96000);
        out.loop = fields.Boolean("loop", false);
        out.loopFade = fields.Number("loopFade", out.loopFade, 0.0f, 1.0f);
        out.volume = fields.Number("volume", 1.0f, 0.0f, 4.0f);
        out.normalize = fields.Boolean("normalize", true);
        out.peak = fields.Number("peak", out.peak, 0.01f, 1.0f);
    } else {
        // An instrument reads none of the sound fields, so its duration, sample rate and volume
        // keep the values already in `out`.
        const json* root = fields.Get("root");
        if (root != nullptr) {
            // The lower bound of 1 Hz matters because AddTrack divides by root to get a note's
            // pitch ratio.
            if (auto hz = CurveValue(*root, true, 1.0f, 20000.0f)) out.root = *hz;
            else fields.Error("root", DescribeJson(*root) + " is not a note name or a frequency");
        }
    }
    ReadVoices(fields, out);
    ReadMaster(fields, out);
    return problems.errors.size() == errorsBefore;
}

std::string StemOf(std::string_view fileName) {
    // The directory goes first, so a dot in a folder name is not taken for an extension:
    // "sounds/v1.2/peck" gives "peck". Only the last extension is dropped, so "a.b.json" gives
    // "a.b".
    const size_t slash = fileName.find_last_of("/\\");
    if (slash != std::string_view::npos) fileName.remove_prefix(slash + 1);
    const size_t dot = fileName.rfind('.');
    return std::string(dot == std::string_view::npos ? fileName : fileName.substr(0, dot));
}

std::optional<Patch> ParsePatch(std::string_view text, std::string_view fileName, Problems& problems) {
    // The last argument turns exceptions off; malformed text comes back as a discarded value,
    // tested next.
    const json document = json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        problems.errors.push_back(std::string(fileName) + ": not valid JSON");
        return std::nullopt;
    }
    Patch patch;
    // ReadPatch does not set the name, so it has to come from here.
    patch.name = StemOf(fileName);
    if (!ReadPatch(document, std::string(fileName), PatchUse::Sound, patch, problems)) return std::nullopt;
    return patch;
}

} // namespace engine::synth
