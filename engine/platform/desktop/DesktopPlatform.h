/*
 * Declares the desktop backend and its start options. The window and context live in one owned
 * object, and the remaining fields remember what SDL reports through separate events: focus,
 * minimising and the finger that acts as the pointer.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/platform/Platform.h"
#include "engine/platform/sdl/SdlGlContext.h"

// SDL defines this type as a union, so the forward declaration has to say union too.
union SDL_Event;
struct SDL_WindowEvent;

namespace engine {

struct DesktopOptions {
    std::string title = "Gribblet";
    // Where the saved game lives; empty means the user's data folder (~/.local/share/gribblet).
    std::string dataDir;
};

// A resizable portrait window through SDL2. F11 switches to full screen and back.
class DesktopPlatform final : public Platform {
public:
    // 540 x 960 is exactly 9:16, so the default window has no bars.
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    explicit DesktopPlatform(DesktopOptions options = {});
    ~DesktopPlatform() override;

    bool CreateSurface(int width, int height) override;
    void PumpEvents() override;
    void Present() override;
    void RunLoop(FrameFunction frame) override;
    std::unique_ptr<PrefsStore> OpenStore() override;

    void ToggleFullscreen();
    bool IsFullscreen() const;
    SDL_Window* Window() const { return gl ? gl->Window() : nullptr; }
    std::string DataDir() const;

private:
    void HandleEvent(const SDL_Event& event);
    void HandleWindowEvent(const SDL_WindowEvent& event);
    void HandleKey(int32_t sym, bool down, bool repeat);
    void RefreshDrawableSize();
    Vec2 WindowToDrawable(float x, float y) const;

    DesktopOptions options;
    // Null until CreateSurface succeeds.
    std::unique_ptr<SdlGlContext> gl;
    uint32_t windowId = 0;
    bool focused = true, minimized = false;
    // Holds SDL's finger id; empty means the mouse may act as the pointer.
    std::optional<int64_t> primaryFinger;
};

} // namespace engine
