#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Input.h"

namespace app {

// Input read from a file, replayed frame by frame in a headless run.
class ScriptedInput {
public:
    enum class Kind { PointerDown, PointerUp, KeyDown, KeyUp };
    struct Event {
        Kind kind;
        engine::Vec2 position;
        engine::KeyCode key = engine::KeyCode::Space;
        bool carried = false; // the release of an earlier frame's tap or hold goes first
    };

    // On a malformed line returns false with "line N: ..." in `error`.
    bool Parse(const std::string& text, std::string& error);
    bool Load(const std::string& path, std::string& error);
    void PushFrame(int64_t frame, engine::Input& input) const;
    int64_t LastFrame() const { return events.empty() ? -1 : events.rbegin()->first; }

private:
    static void Push(const Event& e, engine::Input& input);
    std::map<int64_t, std::vector<Event>> events;
};

} // namespace app
