#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Vec.h"

namespace engine {

enum class KeyCode : uint8_t { Space, Escape, Left, Right, C, F11, Count };

std::optional<KeyCode> KeyFromName(std::string_view name); // "space", "escape", "left", "right", "c"
const char* KeyName(KeyCode key);

// The primary pointer (mouse or first touch) and the keys, as of this frame.
// Screen positions are pixels from the top-left corner.
class Input {
public:
    static bool GetPointerDown();
    static bool GetPointer();
    static bool GetPointerUp();
    static Vec2 GetPointerPosition();
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // Screen size in pixels.
    static int ScreenWidth();
    static int ScreenHeight();

    // Platform side: events arrive any time and take effect at the next frame.
    void PushPointerDown(Vec2 position);
    void PushPointerMove(Vec2 position);
    void PushPointerUp(Vec2 position);
    void PushKeyDown(KeyCode key);
    void PushKeyUp(KeyCode key);
    void SetScreenSize(int width, int height);
    void BeginFrame();

    bool PointerDownThisFrame() const { return pointerDown; }
    bool PointerUpThisFrame() const { return pointerUp; }
    bool PointerHeld() const { return pointerHeld; }
    Vec2 PointerPosition() const { return pointerPosition; }

private:
    enum class EventType : uint8_t { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp };
    struct Event {
        EventType type;
        Vec2 position;
        KeyCode key;
    };
    std::vector<Event> queue;
    std::vector<Event> working;
    bool pointerDown = false, pointerUp = false, pointerHeld = false;
    Vec2 pointerPosition;
    std::array<bool, size_t(KeyCode::Count)> keyDown{}, keyUp{}, keyHeld{};
    int screenWidth = 1080, screenHeight = 1920;
};

} // namespace engine
