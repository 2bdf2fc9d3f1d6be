#pragma once
#include <chrono>
#include <cstdint>
#include <string>

namespace app {

// What a headless run cost: frames, wall time and the process's peak memory, for --stats.
class RunStats {
public:
    RunStats() : start(std::chrono::steady_clock::now()) {}
    void CountFrame() { ++frames; }
    std::string Line() const;

private:
    std::chrono::steady_clock::time_point start;
    int64_t frames = 0;
};

} // namespace app
