/*
 * Turns the command line into a RunnerOptions, or into an error text and false at the first word
 * that does not fit. ParseRunnerOptions walks the words once from left to right; an option that
 * needs a value takes it from the next word, and a later option replaces an earlier one of its
 * kind, except --pref, which adds to a list. ParsePrefOverride reads one stored key for it, both
 * lean on ParseInt for whole numbers, and DefaultDataDir supplies the save folder before the walk
 * begins.
 */
#include "app/RunnerOptions.h"

#include <cerrno>
#include <cstdlib>

namespace app {
namespace {
// Accepts a whole decimal number with nothing after it: "12" passes, "12x" and an empty text fail.
// strtoll reports overflow through errno and never clears it, so it is zeroed first or an old
// error would count against a good number. out stays as it was on failure.
bool ParseInt(const std::string& text, int64_t& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || end == nullptr || *end != '\0') return false;
    out = v;
    return true;
}
} // namespace

// The ranges named here, 0-259 for --level and 0-59 for --layout, are the ones ParseRunnerOptions
// tests, so the two change together.
const char* RunnerHelpText() {
    return "Usage: gribblet [options]\n"
           "\n"
           "Without --headless the game opens a window (F11: full screen) and plays with sound.\n"
           "\n"
           "  --headless            run with no window and no sound, at a fixed 1/60 s step\n"
           "  --frames N            stop after N frames\n"
           "  --data-dir DIR        where the saved game, photos and screenshots live\n"
           "                        (default: $XDG_DATA_HOME/gribblet, else ~/.local/share/gribblet)\n"
           "  --size WxH            screen size in pixels (headless default 1080x1920,\n"
           "                        window default 540x960)\n"
           "  --pref KEY=TYPE:VALUE set a stored key before the launch; TYPE is i (integer),\n"
           "                        f (float) or s (string); may be given many times\n"
           "  --input FILE          scripted input, one event a line:\n"
           "                          FRAME tap X Y | FRAME down X Y | FRAME up X Y\n"
           "                          FRAME key NAME | FRAME hold-key NAME FRAMES\n"
           "                        NAME is space, escape, left, right or c; X Y are screen pixels\n"
           "                        from the top-left corner; '#' starts a comment\n"
           "  --state-out FILE      at exit, write a JSON snapshot of the game's state\n"
           "  --screenshot FILE     at exit, draw the last frame at --size and write it as PNG\n"
           "  --scene NAME          start in scene NAME instead of the launch scene\n"
           "  --level N             go straight to level N (0-259), as the results screen's replay does\n"
           "  --monkey SEED         (headless) tap, drag, hold and press keys at random through the\n"
           "                        whole game; prints what it visited and exits 3 on a finding\n"
           "  --layout S            lay the --level out as at clock second S (0-59; default 0)\n"
           "  --stats               (headless) print frames, frames per second and peak memory\n"
           "  --bot                 play the level (--level, default 0) by itself and stop when its\n"
           "                        results screen opens; with --state-out the snapshot holds the outcome;\n"
           "                        with --scene Feeding it feeds the chicks until the result panel opens\n"
           "                        (RenderCheck shows every kind of drawing at once)\n"
           "                        (with --scene Football it juggles until --frames runs out)\n"
           "  --bot-skill sure|human  sure (default) pecks only when a seed is surely in reach; human\n"
           "                        times its taps as a person does, with errors, and can lose\n"
           "  --time-server URL     where the daily bonus asks for time.php (default\n"
           "                        http://127.0.0.1:8080/); headless runs ask only when it is given\n"
           "  --ads SOURCE          rewarded videos: house (our own spots, the default), none (never\n"
           "                        ready) or fail (ready, but every show fails)\n"
           "  --consent RULE        when the advertising consent is asked: region (by the system's\n"
           "                        language and time zone, the default), always or never\n"
           "  --gallery [SKIN]      the art review sheet: the bird's animations in one skin\n"
           "                        (default chick), every seed look and the UI kit\n"
           "  --help                show this text\n";
}

// A variable that is set but empty counts as unset. With neither one the folder is relative, so it
// depends on where the program was started.
std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::string(xdg) + "/gribblet";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::string(home) + "/.local/share/gribblet";
    }
    return "gribblet-data";
}

// For "coins=i:50" eq is 5, the type sits at 6, the colon at 7 and the value starts at 8. On
// failure error is filled in, and out may already hold the key, so callers should drop it.
bool ParsePrefOverride(const std::string& text, PrefOverride& out, std::string& error) {
    const size_t eq = text.find('=');
    // The length is tested before text[eq + 2] is read. "name=s:" has exactly eq + 3 characters
    // and passes, which makes an empty string a valid value; splitting at the first '=' lets the
    // value hold more of them.
    if (eq == std::string::npos || eq == 0 || text.size() < eq + 3 || text[eq + 2] != ':') {
        error = "--pref wants KEY=TYPE:VALUE, got '" + text + "'";
        return false;
    }
    out.key = text.substr(0, eq);
    const char type = text[eq + 1];
    const std::string value = text.substr(eq + 3);
    if (type == 's') {
        out.value = engine::PrefsValue(value);
        return true;
    }
    if (type == 'i') {
        int64_t v = 0;
        // The range is checked while the number still has 64 bits; after the cast 2147483648 would
        // have turned negative.
        if (!ParseInt(value, v) || v < INT32_MIN || v > INT32_MAX) {
            error = "--pref " + out.key + ": '" + value + "' is not a 32-bit integer";
            return false;
        }
        out.value = engine::PrefsValue(int32_t(v));
        return true;
    }
    if (type == 'f') {
        char* end = nullptr;
        const float v = std::strtof(value.c_str(), &end);
        // strtof leaves end at the first character it could not use, so "1.5x" is refused; an
        // empty text needs its own test, since end then points at the closing zero.
        if (value.empty() || end == nullptr || *end != '\0') {
            error = "--pref " + out.key + ": '" + value + "' is not a number";
            return false;
        }
        out.value = engine::PrefsValue(v);
        return true;
    }
    error = "--pref " + out.key + ": type must be i, f or s";
    return false;
}

// out may be partly filled when this returns false: the options before the bad word have already
// been stored.
bool ParseRunnerOptions(const std::vector<std::string>& args, RunnerOptions& out, std::string& error) {
    out.dataDir = DefaultDataDir();
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next word whatever it looks like and moves i past it, so the loop does not
        // read it as an option: "--frames --stats" fails with "wants a count, got '--stats'". a
        // stays bound to the option's own word after i moves.
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            out.headless = true;
        } else if (a == "--help" || a == "-h") {
            // Only noted: the walk goes on, so an unknown word after --help still returns false.
            out.help = true;
        } else if (a == "--frames") {
            int64_t n = 0;
            if (!value(v)) return false;
            if (!ParseInt(v, n) || n < 0) {
                error = "--frames wants a count, got '" + v + "'";
                return false;
            }
            out.frames = n;
        } else if (a == "--data-dir") {
            if (!value(out.dataDir)) return false;
        } else if (a == "--size") {
            if (!value(v)) return false;
            const size_t x = v.find('x');
            int64_t w = 0, h = 0;
            // ParseInt must succeed before w and h are compared. The split is at the first 'x', so
            // "1080x1920x2" fails on "1920x2".
            if (x == std::string::npos || !ParseInt(v.substr(0, x), w) || !ParseInt(v.substr(x + 1), h) || w < 16 ||
                h < 16 || w > 16384 || h > 16384) {
                error = "--size wants WxH in pixels, got '" + v + "'";
                return false;
            }
            // One size serves both the headless screen and the window, whose defaults differ.
            out.width = out.windowWidth = int(w);
            out.height = out.windowHeight = int(h);
        } else if (a == "--pref") {
            if (!value(v)) return false;
            PrefOverride p;
            if (!ParsePrefOverride(v, p, error)) return false;
            out.prefs.push_back(std::move(p));
        } else if (a == "--input") {
            if (!value(out.inputFile)) return false;
        } else if (a == "--state-out") {
            if (!value(out.stateOut)) return false;
        } else if (a == "--screenshot") {
            if (!value(out.screenshot)) return false;
        } else if (a == "--stats") {
            out.stats = true;
        } else if (a == "--bot") {
            out.bot = true;
        } else if (a == "--bot-skill") {
            if (!value(v)) return false;
            if (v != "sure" && v != "human") {
                error = "--bot-skill wants sure or human, got '" + v + "'";
                return false;
            }
            out.humanBot = v == "human";
        } else if (a == "--level") {
            int64_t n = 0;
            if (!value(v)) return false;
            if (!ParseInt(v, n) || n < 0 || n > 259) {
                error = "--level wants a level number from 0 to 259, got '" + v + "'";
                return false;
            }
            out.level = int32_t(n);
        } else if (a == "--monkey") {
            int64_t n = 0;
            if (!value(v)) return false;
            // The limit is the largest 32-bit unsigned value, so the cast below loses nothing.
            if (!ParseInt(v, n) || n < 0 || n > 0xffffffffLL) {
                error = "--monkey wants a seed, a whole number from 0, got '" + v + "'";
                return false;
            }
            out.monkey = uint32_t(n);
        } else if (a == "--layout") {
            int64_t n = 0;
            if (!value(v)) return false;
            if (!ParseInt(v, n) || n < 0 || n > 59) {
                error = "--layout wants a clock second from 0 to 59, got '" + v + "'";
                return false;
            }
            out.layout = int32_t(n);
        } else if (a == "--scene") {
            if (!value(out.scene)) return false;
        } else if (a == "--time-server") {
            if (!value(out.timeServer)) return false;
            // rfind from position 0 can match only at the very start, so this is a prefix test; an
            // https address fails it at the fifth character.
            if (out.timeServer.rfind("http://", 0) != 0) {
                error = "--time-server wants a plain http address, got '" + out.timeServer + "'";
                return false;
            }
        } else if (a == "--ads") {
            if (!value(out.ads)) return false;
            if (out.ads != "house" && out.ads != "none" && out.ads != "fail") {
                error = "--ads wants house, none or fail, got '" + out.ads + "'";
                return false;
            }
        } else if (a == "--consent") {
            if (!value(out.consent)) return false;
            if (out.consent != "region" && out.consent != "always" && out.consent != "never") {
                error = "--consent wants region, always or never, got '" + out.consent + "'";
                return false;
            }
        } else if (a == "--gallery") {
            // Must equal galleryScene in RigGallery.h. A --scene further on replaces it.
            out.scene = "Gallery";
            // An optional skin name follows, unless the next word is another option.
            if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) out.gallerySkin = args[++i];
        } else {
            error = "unknown option '" + a + "' (see --help)";
            return false;
        }
    }
    return true;
}

} // namespace app
