#pragma once
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

// An SDL window with an OpenGL ES 2 context current on the calling thread.
// With SDL_VIDEODRIVER=offscreen set before creation it is a headless EGL context.
class SdlGlContext {
public:
    struct Options {
        std::string title = "Gribblet";
        int width = 540;
        int height = 960;
        bool visible = true;
        bool resizable = false;
        bool vsync = true;
    };

    // Null (and a logged reason) when SDL or the GL context cannot be set up.
    static std::unique_ptr<SdlGlContext> Create(const Options& options);
    ~SdlGlContext();
    SdlGlContext(const SdlGlContext&) = delete;
    SdlGlContext& operator=(const SdlGlContext&) = delete;

    void Swap();
    void MakeCurrent();
    // Size of the default framebuffer in pixels (differs from the window size on high-DPI screens).
    int DrawableWidth() const;
    int DrawableHeight() const;
    SDL_Window* Window() const { return window; }

private:
    SdlGlContext() = default;
    SDL_Window* window = nullptr;
    void* context = nullptr;
};

} // namespace engine
