#pragma once
#include <string>
#include <vector>

namespace atlas {

struct RenderJob {
    std::string svgPath;
    std::string pngPath;
    std::string logPath; // where the renderer's complaints go
    int width = 0;
    int height = 0;
};

struct RenderFailure {
    std::string svgPath;
    std::string message;
};

// Renders every job with rsvg-convert, up to `parallel` processes at once.
// Returns one entry per job that did not produce its PNG.
std::vector<RenderFailure> RenderAll(const std::vector<RenderJob>& jobs, int parallel,
                                     const std::string& program = "rsvg-convert");

} // namespace atlas
