/*
 * Opens an SDL window with an OpenGL ES 2 context and takes both down again. Open starts SDL
 * video, sets the context attributes, then makes the window and the context in that order, since
 * each step builds on the one before. Close copes with a half-finished Open, so the failure paths
 * use it.
 */
#include "engine/platform/desktop/SdlGlesWindow.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr unsigned kGlVersion = 0x1F02, kGlRenderer = 0x1F01;

// The function is looked up through SDL at run time and needs a current context; "?" stands in
// when the lookup or the query gives nothing.
std::string GlString(unsigned name) {
    using GetString = const unsigned char* (*)(unsigned);
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* text = get != nullptr ? get(name) : nullptr;
    return text != nullptr ? reinterpret_cast<const char*>(text) : "?";
}

} // namespace

bool SdlGlesWindow::Open(const char* title, int width, int height, uint32_t flags) {
    // Opening again replaces the earlier window instead of leaking it.
    Close();
    // GLX cannot give an ES context on every X server; EGL can. The environment still wins.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("SDL video could not start: ") + SDL_GetError());
        return false;
    }
    // SDL counts subsystem starts, so Close must undo exactly this one and none that failed.
    videoStarted = true;
    // Attributes are global in SDL; the reset clears leftovers, and they must be set before the
    // window is created.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // No depth buffer is requested, but 8 stencil bits are.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                              SDL_WINDOW_OPENGL | flags);
    if (window == nullptr) {
        Log::Error(std::string("cannot open the window: ") + SDL_GetError());
        Close();
        return false;
    }
    context = SDL_GL_CreateContext(window);
    if (context == nullptr || SDL_GL_MakeCurrent(window, context) != 0) {
        Log::Error(std::string("cannot make an OpenGL ES 2 context: ") + SDL_GetError());
        Close();
        return false;
    }
    // A refused swap interval is not an error; the window works and HasVsync reports false.
    vsync = SDL_GL_SetSwapInterval(1) == 0;
    Log::Info("GL " + GlString(kGlVersion) + " / " + GlString(kGlRenderer) + " on SDL " +
              SDL_GetCurrentVideoDriver() + (vsync ? ", vsync" : ", no vsync"));
    return true;
}

void SdlGlesWindow::Close() {
    // The context goes before its window and the window before the video subsystem. Clearing each
    // field makes a second Close harmless.
    if (context != nullptr) SDL_GL_DeleteContext(context);
    context = nullptr;
    if (window != nullptr) SDL_DestroyWindow(window);
    window = nullptr;
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoStarted = false;
}

void SdlGlesWindow::Swap() {
    if (window != nullptr) SDL_GL_SwapWindow(window);
}

void SdlGlesWindow::DrawableSize(int& width, int& height) const {
    // Without a window both sizes are 0 rather than left unset.
    width = height = 0;
    if (window != nullptr) SDL_GL_GetDrawableSize(window, &width, &height);
}

} // namespace engine
