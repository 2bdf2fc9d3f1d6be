/*
 * Turns the frame count and the time since construction into one line of speed and peak memory.
 */
#include "app/RunStats.h"

#include <sys/resource.h>

#include <cstdio>

namespace app {

std::string RunStats::Line() const {
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    char text[160];
    // Linux gives ru_maxrss in kilobytes, so 204800 prints as 200.0 MB.
    std::snprintf(text, sizeof text, "stats: %lld frames in %.3f s (%.0f frames/s), peak memory %.1f MB\n",
                  static_cast<long long>(frames), seconds, seconds > 0 ? double(frames) / seconds : 0.0,
                  double(usage.ru_maxrss) / 1024.0);
    return text;
}

} // namespace app
