#pragma once
#include <cstdint>

namespace engine {

// Names one running timed sequence; stale once it ends or is stopped.
struct SequenceHandle {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool IsRunning() const;
    void Stop();
    explicit operator bool() const { return IsRunning(); }
};

} // namespace engine
