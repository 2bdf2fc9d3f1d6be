#pragma once
#include <cstdint>

struct SDL_Window;

namespace engine {

// An SDL window with a current OpenGL ES 2 context, made through EGL. Owns SDL's video
// subsystem for as long as it is open.
class SdlGlesWindow {
public:
    SdlGlesWindow() = default;
    SdlGlesWindow(const SdlGlesWindow&) = delete;
    SdlGlesWindow& operator=(const SdlGlesWindow&) = delete;
    ~SdlGlesWindow() { Close(); }

    // `flags` are SDL_WindowFlags added to SDL_WINDOW_OPENGL. False with a log line on failure.
    bool Open(const char* title, int width, int height, uint32_t flags);
    void Close();
    bool IsOpen() const { return context != nullptr; }

    SDL_Window* Window() const { return window; }
    void Swap();
    void DrawableSize(int& width, int& height) const;
    // Whether the swap waits for the display; when it does not, the caller paces itself.
    bool HasVsync() const { return vsync; }

private:
    SDL_Window* window = nullptr;
    void* context = nullptr;
    bool videoStarted = false;
    bool vsync = false;
};

} // namespace engine
