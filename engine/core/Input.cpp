/*
 * Collects platform events in a queue and turns them into per-frame input state. The Push methods
 * only append; BeginFrame, to be called once per frame, replays the queue in order and sets the
 * down, up and held flags. The static getters read the Input of the current World, so a world must
 * exist when they are called.
 */
#include "engine/core/Input.h"

#include "engine/core/World.h"

namespace engine {
namespace {
// Indexed by KeyCode, so the order must match the enum and a new key needs its name at the same
// place.
constexpr std::string_view kKeyNames[] = {"space", "escape", "left", "right", "c", "f11"};
Input& Active() { return World::Current().GetInput(); }
} // namespace

std::optional<KeyCode> KeyFromName(std::string_view name) {
    for (size_t i = 0; i < std::size(kKeyNames); ++i) {
        if (kKeyNames[i] == name) return KeyCode(i);
    }
    return std::nullopt;
}

const char* KeyName(KeyCode key) {
    const size_t i = size_t(key);
    // The names are literals, so data() ends in a null; KeyCode::Count falls outside the table and
    // gives "?".
    return i < std::size(kKeyNames) ? kKeyNames[i].data() : "?";
}

bool Input::GetPointerDown() { return Active().pointerDown; }
// A press and release within one frame leaves held false but down true, so checking both lets a
// quick tap count as pressed for that frame.
bool Input::GetPointer() { return Active().pointerHeld || Active().pointerDown; }
bool Input::GetPointerUp() { return Active().pointerUp; }
Vec2 Input::GetPointerPosition() { return Active().pointerPosition; }
bool Input::GetKeyDown(KeyCode key) { return Active().keyDown[size_t(key)]; }
bool Input::GetKey(KeyCode key) { return Active().keyHeld[size_t(key)] || Active().keyDown[size_t(key)]; }
bool Input::GetKeyUp(KeyCode key) { return Active().keyUp[size_t(key)]; }
int Input::ScreenWidth() { return Active().screenWidth; }
int Input::ScreenHeight() { return Active().screenHeight; }

void Input::PushPointerDown(Vec2 p) { queue.push_back({EventType::PointerDown, p, KeyCode::Count}); }
void Input::PushPointerMove(Vec2 p) { queue.push_back({EventType::PointerMove, p, KeyCode::Count}); }
void Input::PushPointerUp(Vec2 p) { queue.push_back({EventType::PointerUp, p, KeyCode::Count}); }
void Input::PushKeyDown(KeyCode k) { queue.push_back({EventType::KeyDown, {}, k}); }
void Input::PushKeyUp(KeyCode k) { queue.push_back({EventType::KeyUp, {}, k}); }
void Input::SetScreenSize(int width, int height) {
    screenWidth = width;
    screenHeight = height;
}

void Input::BeginFrame() {
    // Down and up last a single frame, while held carries over until a release arrives.
    pointerDown = pointerUp = false;
    keyDown.fill(false);
    keyUp.fill(false);
    working.swap(queue);
    queue.clear();
    for (const Event& e : working) {
        switch (e.type) {
        case EventType::PointerDown:
            if (!pointerHeld) pointerDown = true;
            pointerHeld = true;
            pointerPosition = e.position;
            break;
        case EventType::PointerMove: pointerPosition = e.position; break;
        case EventType::PointerUp:
            if (pointerHeld) pointerUp = true;
            pointerHeld = false;
            pointerPosition = e.position;
            break;
        case EventType::KeyDown:
            // Only a change from released to held counts as down, so repeated key-down events from
            // a key kept pressed do not fire again.
            if (!keyHeld[size_t(e.key)]) keyDown[size_t(e.key)] = true;
            keyHeld[size_t(e.key)] = true;
            break;
        case EventType::KeyUp:
            if (keyHeld[size_t(e.key)]) keyUp[size_t(e.key)] = true;
            keyHeld[size_t(e.key)] = false;
            break;
        }
    }
    working.clear();
}

} // namespace engine
