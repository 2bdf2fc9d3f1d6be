/*
 * Parses a compact note notation into timed events. ParseNotes cuts the text into tokens at
 * whitespace and bars, splits each at colons, and hands the parts to ParseBeats, ParsePositive and
 * ParsePitch. These signal failure with an empty optional, which ParseNotes turns into a message
 * naming the token. The running beat belongs to the caller, so a later call can continue where
 * this one ended.
 */
#include "engine/audio/synth/NoteText.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace engine::synth {
namespace {

std::optional<float> ParsePositive(std::string_view text) {
    if (text.empty() || text.size() > 24) return std::nullopt;
    // strtof needs a terminated string, which a view does not guarantee. Comparing end with the
    // end of the copy rejects leftovers, as in 1.5x.
    const std::string copy(text);
    char* end = nullptr;
    const float value = std::strtof(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || !std::isfinite(value) || value <= 0.0f) return std::nullopt;
    return value;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t from = 0;
    while (true) {
        const size_t at = text.find(separator, from);
        // Empty parts are kept, so "C4:" gives two fields and then fails on its empty beats.
        parts.push_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) return parts;
        from = at + 1;
    }
}

bool IsDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

} // namespace

std::optional<int> ParsePitch(std::string_view text) {
    if (IsDigits(text) && text.size() <= 3) {
        const int midi = std::atoi(std::string(text).c_str());
        if (midi > 127) return std::nullopt;
        return midi;
    }
    if (text.size() < 2) return std::nullopt;
    // Semitones above C, because the octave number changes at C and not at A.
    static const int steps[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int semitone = steps[letter - 'A'];
    size_t at = 1;
    if (text[at] == '#') semitone += 1, ++at;
    else if (text[at] == 'b') semitone -= 1, ++at;
    std::string_view octaveText = text.substr(at);
    const bool negative = !octaveText.empty() && octaveText[0] == '-';
    if (negative) octaveText.remove_prefix(1);
    if (!IsDigits(octaveText) || octaveText.size() > 1) return std::nullopt;
    const int octave = (octaveText[0] - '0') * (negative ? -1 : 1);
    // Octave -1 starts at MIDI 0: C4 is 5 * 12 + 0 = 60 and Bb2 is 3 * 12 + 10 = 46. An accidental
    // may cross the octave, so Cb4 is 59.
    const int midi = (octave + 1) * 12 + semitone;
    if (midi < 0 || midi > 127) return std::nullopt;
    return midi;
}

std::optional<float> ParseBeats(std::string_view text) {
    const size_t slash = text.find('/');
    if (slash == std::string_view::npos) return ParsePositive(text);
    // 3/8 gives 0.375. A second slash lands in the bottom part, which ParsePositive then rejects.
    auto top = ParsePositive(text.substr(0, slash));
    auto bottom = ParsePositive(text.substr(slash + 1));
    if (!top || !bottom) return std::nullopt;
    return *top / *bottom;
}

// Appends to out and advances beat as it goes; on failure, the notes and beats of earlier tokens
// stay in place. From beat 0, "C4:1 r:1/2 E4+G4:2" puts C4 at 0 and the chord at 1.5, and leaves
// beat at 3.5.
bool ParseNotes(std::string_view text, float& beat, std::vector<NoteEvent>& out, std::string& error) {
    int index = 0;
    size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && (std::isspace(static_cast<unsigned char>(text[at])) || text[at] == '|')) ++at;
        if (at >= text.size()) break;
        size_t end = at;
        while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])) && text[end] != '|') ++end;
        const std::string_view token = text.substr(at, end - at);
        at = end;
        ++index;
        const std::string where = "note " + std::to_string(index) + " '" + std::string(token) + "': ";
        const auto fields = Split(token, ':');
        if (fields.size() < 2 || fields.size() > 3) {
            error = where + "expected pitch:beats or pitch:beats:velocity";
            return false;
        }
        const auto beats = ParseBeats(fields[1]);
        if (!beats) {
            error = where + "beats '" + std::string(fields[1]) + "' is not a positive number";
            return false;
        }
        NoteEvent note;
        note.beat = beat;
        note.beats = *beats;
        if (fields.size() == 3) {
            const auto velocity = ParsePositive(fields[2]);
            if (!velocity || *velocity > 4.0f) {
                error = where + "velocity '" + std::string(fields[2]) + "' is not in (0, 4]";
                return false;
            }
            note.velocity = *velocity;
        }
        beat += *beats;
        // A rest has already moved the beat on and adds no event; its beats and velocity were
        // still checked.
        if (fields[0] == "r" || fields[0] == "-") continue;
        for (std::string_view name : Split(fields[0], '+')) {
            // Tested before ParsePitch, which refuses a single letter. The stored -1 lies outside
            // the 0 to 127 that ParsePitch can return.
            if (name == "x") {
                note.pitches.push_back(-1);
                continue;
            }
            const auto pitch = ParsePitch(name);
            if (!pitch) {
                error = where + "unknown pitch '" + std::string(name) + "' (use C4, F#3, Bb2, a MIDI number, x or r)";
                return false;
            }
            note.pitches.push_back(*pitch);
        }
        out.push_back(std::move(note));
    }
    return true;
}

} // namespace engine::synth
