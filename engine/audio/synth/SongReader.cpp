/*
 * Turns the JSON text of a song into a Song and gathers problems as messages, so one pass can show
 * several mistakes. ParseSong reads the plain fields first, then the instruments, then the tracks,
 * and later steps lean on earlier ones: patches take the song's sample rate, a track's instrument
 * is looked up among those already read, and its length is checked against bars and beats. The
 * helpers report through the JsonFields they are given and carry on where they can. A Song comes
 * back only if no error was added on the way.
 */
#include "engine/audio/synth/SongReader.h"

#include <cstdio>
#include <cstdlib>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/audio/synth/JsonFields.h"
#include "engine/audio/synth/NoteText.h"
#include "engine/audio/synth/PatchReader.h"

namespace engine::synth {
namespace {

using nlohmann::json;

// A patch that fails to read is left out of the map, so a track that names it gets an error of its
// own as well.
void ReadInstruments(JsonFields& fields, Song& song) {
    const json* instruments = fields.Get("instruments");
    if (instruments == nullptr || !instruments->is_object() || instruments->empty()) {
        fields.Error("instruments", instruments == nullptr ? "missing" : "expected an object of named instruments");
        return;
    }
    for (const auto& item : instruments->items()) {
        Patch patch;
        patch.name = item.key();
        patch.sampleRate = song.sampleRate;
        const std::string where = fields.Where() + ": instrument '" + item.key() + "'";
        if (ReadPatch(item.value(), where, PatchUse::Instrument, patch, fields.Report())) song.instruments[item.key()] = patch;
    }
}

// Patterns are optional: without the key the map is empty and nothing is reported. An entry that
// is not text is reported and skipped while the others still load.
std::map<std::string, std::string> ReadPatterns(JsonFields& fields) {
    std::map<std::string, std::string> patterns;
    const json* value = fields.Get("patterns");
    if (value == nullptr) return patterns;
    if (!value->is_object()) {
        fields.Error("patterns", "expected an object of named note texts");
        return patterns;
    }
    for (const auto& item : value->items()) {
        if (item.value().is_string()) patterns[item.key()] = item.value().get<std::string>();
        else fields.Report().errors.push_back(fields.Where() + ": pattern '" + item.key() + "': expected note text");
    }
    return patterns;
}

// "verse*2" → ("verse", 2).
std::pair<std::string, int> SplitRepeat(const std::string& entry) {
    // The last star splits the entry, so a name may hold stars itself: "a*b*3" gives ("a*b", 3).
    const size_t star = entry.rfind('*');
    if (star == std::string::npos) return {entry, 1};
    const std::string count = entry.substr(star + 1);
    const int times = std::atoi(count.c_str());
    // A count of 0 marks a malformed repeat, which the caller turns into an error. The digit test
    // is needed because atoi would read "3x" as 3; "verse*", "verse*0" and "verse*-2" all end up
    // here too.
    if (count.empty() || count.find_first_not_of("0123456789") != std::string::npos || times < 1) return {entry, 0};
    return {entry.substr(0, star), times};
}

// New notes are appended to the track, and beat is the running position that ReadTrack later
// compares with the song's length.
bool AddNotes(JsonFields& fields, const char* key, const std::string& text, float& beat, Track& track) {
    std::string error;
    if (ParseNotes(text, beat, track.notes, error)) return true;
    fields.Error(key, error);
    return false;
}

void ReadPlayList(JsonFields& fields, const json& list, const std::map<std::string, std::string>& patterns, float& beat,
                  Track& track) {
    if (!list.is_array()) {
        fields.Error("play", "expected a list of pattern names");
        return;
    }
    for (const json& entry : list) {
        // An entry that is not a string gets a count of 0, so it takes the same error path as a
        // malformed repeat.
        const auto [name, times] = entry.is_string() ? SplitRepeat(entry.get<std::string>()) : std::pair<std::string, int>{"", 0};
        auto found = patterns.find(name);
        if (times == 0 || found == patterns.end()) {
            fields.Error("play", DescribeJson(entry) + " is not a known pattern (optionally name*count)");
            // The first bad entry ends the list, since the start of whatever follows it would be
            // unknown.
            return;
        }
        // The text is parsed again for each repeat with beat carried over, so a four-beat pattern
        // played as "a*3" from beat 0 fills beats 0 to 12.
        for (int i = 0; i < times; ++i) {
            std::string error;
            if (!ParseNotes(found->second, beat, track.notes, error)) {
                fields.Error("play", "pattern '" + name + "': " + error);
                return;
            }
        }
    }
}

void ReadTrack(JsonFields& fields, const std::map<std::string, std::string>& patterns, Song& song) {
    Track track;
    track.instrument = fields.Text("instrument", "");
    track.name = fields.Text("name", track.instrument);
    track.gain = fields.Number("gain", 1.0f, 0.0f, 8.0f);
    track.gate = fields.Number("gate", 0.9f, 0.01f, 4.0f);
    // An unknown instrument does not end the read, so mistakes in the notes of the same track are
    // still found.
    if (song.instruments.count(track.instrument) == 0) {
        fields.Error("instrument", "'" + track.instrument + "' is not one of the song's instruments");
    }
    float beat = 0.0f;
    const json* play = fields.Get("play");
    const json* notes = fields.Get("notes");
    // The two null tests are equal when both keys are missing or both are present, and either case
    // is an error.
    if ((play == nullptr) == (notes == nullptr)) {
        fields.Error("play", "give either 'play' (pattern names) or 'notes' (note text)");
        return;
    }
    if (play != nullptr) ReadPlayList(fields, *play, patterns, beat, track);
    else if (!notes->is_string()) fields.Error("notes", "expected note text");
    else AddNotes(fields, "notes", notes->get<std::string>(), beat, track);
    // The small tolerance absorbs rounding from adding up note lengths. With 16 bars of 4 the song
    // has 64 beats: a track ending at 64.0005 passes, one ending at 65 is reported, and a shorter
    // one is accepted.
    if (beat > song.Beats() + 1e-3f) {
        char text[96];
        std::snprintf(text, sizeof text, "lasts %g beats but the song has %g", beat, song.Beats());
        fields.Error(play != nullptr ? "play" : "notes", text);
    }
    // The track is stored even after an error above, which does no harm because ParseSong then
    // drops the whole song.
    song.tracks.push_back(std::move(track));
}

void ReadTracks(JsonFields& fields, Song& song) {
    const auto patterns = ReadPatterns(fields);
    const json* tracks = fields.Get("tracks");
    if (tracks == nullptr || !tracks->is_array() || tracks->empty()) {
        fields.Error("tracks", tracks == nullptr ? "missing" : "expected a list of at least one track");
        return;
    }
    int index = 0;
    for (const json& value : *tracks) {
        // Counted from 1 and before any check, so "track 3" is the third entry of the list even if
        // earlier ones were rejected.
        ++index;
        std::string label = "track " + std::to_string(index);
        if (value.is_object() && value.contains("name") && value["name"].is_string()) {
            label = "track '" + value["name"].get<std::string>() + "'";
        }
        JsonFields trackFields(value, fields.Where() + ": " + label, fields.Report());
        if (!value.is_object()) {
            fields.Report().errors.push_back(trackFields.Where() + ": expected an object");
            continue;
        }
        ReadTrack(trackFields, patterns, song);
    }
}

} // namespace

std::optional<Song> ParseSong(std::string_view text, std::string_view fileName, Problems& problems) {
    // With exceptions turned off, bad JSON comes back as a discarded value, which is tested below.
    const json document = json::parse(text, nullptr, false);
    const std::string where(fileName);
    if (document.is_discarded() || !document.is_object()) {
        problems.errors.push_back(where + (document.is_discarded() ? ": not valid JSON" : ": expected an object"));
        return std::nullopt;
    }
    // The list may already hold errors from earlier work, so success means that the count has not
    // grown, not that the list is empty.
    const size_t errorsBefore = problems.errors.size();
    Song song;
    song.name = StemOf(fileName);
    {
        // The enclosing block ends the life of fields before the errors are counted.
        JsonFields fields(document, where, problems);
        song.tempo = fields.RequiredNumber("tempo", 20.0f, 400.0f);
        song.bars = fields.Integer("bars", song.bars, 1, 512);
        song.beatsPerBar = fields.Integer("beatsPerBar", song.beatsPerBar, 1, 16);
        song.sampleRate = fields.Integer("sampleRate", song.sampleRate, 8000, 96000);
        song.volume = fields.Number("volume", 1.0f, 0.0f, 4.0f);
        song.peak = fields.Number("peak", song.peak, 0.01f, 1.0f);
        song.loop = fields.Boolean("loop", true);
        ReadInstruments(fields, song);
        ReadTracks(fields, song);
    }
    if (problems.errors.size() != errorsBefore) return std::nullopt;
    return song;
}

} // namespace engine::synth
