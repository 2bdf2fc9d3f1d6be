// gribblet-atlas: cooks folders of SVG art into texture pages and their JSON indexes.
#include "engine/core/Log.h"
#include "tools/atlas/AtlasCooker.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

void Usage() {
    std::fprintf(stderr,
                 "usage: gribblet-atlas [--scale S] [--jobs N] [--max-page N] <atlas-folder>... <out-dir>\n"
                 "  Cooks each folder of SVG files into <out-dir>/<folder>.png and <folder>.json.\n");
}

// Accepts only a whole, positive number: "4x" leaves stop short of end, and "0" fails the last
// test. T picks the from_chars overload, so "1.5" passes for a double and fails for an int.
template <typename T>
bool ParseValue(const char* text, T& value) {
    const char* end = text + std::strlen(text);
    auto [stop, ec] = std::from_chars(text, end, value);
    return ec == std::errc() && stop == end && value > 0;
}

} // namespace

int main(int argc, char** argv) {
    atlas::CookOptions options;
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // An option that stands last has no value; it then falls through to the "--" branch below
        // and prints the usage.
        bool hasValue = i + 1 < argc;
        if (arg == "--scale" && hasValue) {
            double scale = 0;
            if (!ParseValue(argv[++i], scale)) {
                engine::Log::Error(std::string("--scale wants a positive number, not ") + argv[i]);
                return 2;
            }
            options.scaleOverride = scale;
        } else if (arg == "--jobs" && hasValue) {
            if (!ParseValue(argv[++i], options.jobs)) {
                engine::Log::Error(std::string("--jobs wants a positive count, not ") + argv[i]);
                return 2;
            }
        } else if (arg == "--max-page" && hasValue) {
            int size = 0;
            // A power of two has a single bit set, so clearing its lowest bit leaves nothing: 2048
            // & 2047 is 0, while 1536 & 1535 is 1024.
            if (!ParseValue(argv[++i], size) || (size & (size - 1)) != 0) {
                engine::Log::Error(std::string("--max-page wants a power of two, not ") + argv[i]);
                return 2;
            }
            options.maxPageWidth = options.maxPageHeight = size;
        } else if (arg.rfind("--", 0) == 0) {
            Usage();
            return 2;
        } else {
            paths.push_back(arg);
        }
    }
    // At least one atlas folder and the output folder, which is the last path.
    if (paths.size() < 2) {
        Usage();
        return 2;
    }
    const std::string outDir = paths.back();
    paths.pop_back();
    bool ok = true;
    // The call stands before "&& ok" so that a failed folder does not keep the later ones from
    // being cooked.
    for (const std::string& folder : paths) ok = atlas::CookAtlas(folder, outDir, options) && ok;
    // 1 means a folder failed to cook, 2 a bad command line.
    return ok ? 0 : 1;
}
