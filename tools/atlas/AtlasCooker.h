#pragma once
#include <filesystem>
#include <optional>

namespace atlas {

// How one atlas folder is cooked. A cook.json in the folder may set scale, maxPageWidth and
// maxPageHeight; values given here as overrides win over it.
struct CookOptions {
    double scale = 1.5; // pixels per SVG user unit; the index says pixelsPerUnit = 100 * scale
    int maxPageWidth = 2048;
    int maxPageHeight = 2048;
    int padding = 2;
    int jobs = 8;
    std::optional<double> scaleOverride;
};

// Cooks folder/**.svg into outDir/<folder name>.png + .json, or <name>_1.png + _1.json, _2 ...
// when the regions need more than one page. Logs every problem with the file it is about.
bool CookAtlas(const std::filesystem::path& folder, const std::filesystem::path& outDir, CookOptions options);

} // namespace atlas
