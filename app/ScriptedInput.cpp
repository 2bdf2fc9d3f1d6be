/*
 * Turns a text script into pointer and key events filed by frame number, then feeds them to the
 * engine's input one frame at a time. Load reads a file and hands its text to Parse, which adds
 * each line's events to the map; PushFrame later looks up a frame and sends what is filed there.
 * Parse does not empty the map first, so scripts parsed one after another are merged.
 */
#include "app/ScriptedInput.h"

#include <fstream>
#include <sstream>

namespace app {
namespace {
// Far past any run, and far from overflowing when a release is put frames later.
constexpr long long maxFrame = 1000000000000LL;
} // namespace

namespace {
// Takes a whole token and then demands that strtod uses all of it, so "12px" is refused. Reading a
// double straight from the stream would accept the 12 and leave "px" for the next read.
bool ReadNumber(std::istringstream& in, double& out) {
    std::string token;
    if (!(in >> token)) return false;
    char* end = nullptr;
    out = std::strtod(token.c_str(), &end);
    return end != nullptr && *end == '\0';
}
} // namespace

bool ScriptedInput::Parse(const std::string& text, std::string& error) {
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        // Cut before the line is split into words, so a remark may also follow an event on the
        // same line.
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream in(line);
        std::string first;
        if (!(in >> first)) continue; // blank or comment
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNumber) + ": " + why;
            return false;
        };
        char* end = nullptr;
        const long long frame = std::strtoll(first.c_str(), &end, 10);
        // strtoll clamps a number too long for it to the largest long long, which lies above
        // maxFrame, so overflow is refused here as well.
        if (end == nullptr || *end != '\0' || frame < 0 || frame > maxFrame) {
            return fail("'" + first + "' is not a frame number (0 to " + std::to_string(maxFrame) + ")");
        }
        std::string verb;
        if (!(in >> verb)) return fail("missing event after the frame");
        if (verb == "tap" || verb == "down" || verb == "up") {
            double x = 0, y = 0;
            if (!ReadNumber(in, x) || !ReadNumber(in, y)) return fail(verb + " wants X Y");
            const engine::Vec2 p{float(x), float(y)};
            if (verb != "up") events[frame].push_back({Kind::PointerDown, p});
            if (verb == "up") events[frame].push_back({Kind::PointerUp, p});
            // A tap at frame 10 files its press under 10 and its release under 11, marked as
            // carried. A plain "up" is not carried and keeps its place among the frame's other
            // events.
            if (verb == "tap") events[frame + 1].push_back({Kind::PointerUp, p, {}, true});
        } else if (verb == "key" || verb == "hold-key") {
            std::string name;
            if (!(in >> name)) return fail(verb + " wants a key name");
            const auto key = engine::KeyFromName(name);
            if (!key) return fail("unknown key '" + name + "' (space, escape, left, right, c)");
            long long hold = 1;
            if (verb == "hold-key") {
                double n = 0;
                // The upper limit is tested before the cast, because converting a double too big
                // for long long is undefined. The last test refuses fractions: 2.5 casts to 2,
                // which differs.
                if (!ReadNumber(in, n) || n < 1 || n > double(maxFrame) || n != double(static_cast<long long>(n))) {
                    return fail("hold-key wants a whole number of frames");
                }
                hold = static_cast<long long>(n);
            }
            events[frame].push_back({Kind::KeyDown, {}, *key});
            // "7 hold-key space 30" files the press under 7 and the release under 37; a plain
            // "key" holds for one frame.
            events[frame + hold].push_back({Kind::KeyUp, {}, *key, true});
        } else {
            return fail("unknown event '" + verb + "'");
        }
        std::string extra;
        // Leftover words make the line malformed, so "7 key space 30" is an error and not a press
        // that silently ignores the 30.
        if (in >> extra) return fail("unexpected '" + extra + "'");
    }
    return true;
}

bool ScriptedInput::Load(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read input file " + path;
        return false;
    }
    std::stringstream buffer;
    buffer << file.rdbuf();
    if (!Parse(buffer.str(), error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

void ScriptedInput::PushFrame(int64_t frame, engine::Input& input) const {
    auto it = events.find(frame);
    if (it == events.end()) return;
    // Carried releases go out first, then the rest in script order. With taps at frames 10 and 11,
    // frame 11 holds the first tap's release and the second's press; if the script lists the later
    // tap first, the press is filed ahead of the release, and a single pass would send them in
    // that order.
    for (const bool carriedPass : {true, false}) {
        for (const Event& e : it->second) {
            if (e.carried == carriedPass) Push(e, input);
        }
    }
}

void ScriptedInput::Push(const Event& e, engine::Input& input) {
        switch (e.kind) {
        case Kind::PointerDown: input.PushPointerDown(e.position); break;
        case Kind::PointerUp: input.PushPointerUp(e.position); break;
        case Kind::KeyDown: input.PushKeyDown(e.key); break;
        case Kind::KeyUp: input.PushKeyUp(e.key); break;
        }
}

} // namespace app
