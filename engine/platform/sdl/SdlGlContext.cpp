/*
 * Builds a window and its OpenGL ES 2 context as one object that owns both. Create works in steps
 * and stores each handle in the result at once, so an early return lets the destructor free just
 * what exists. The object is made only after SDL's video subsystem has started, so the
 * destructor's SDL_QuitSubSystem always has an init to match.
 */
#include "engine/platform/sdl/SdlGlContext.h"

#include "engine/platform/sdl/DriverPin.h"

#include "engine/core/Log.h"

#include <SDL.h>

namespace engine {

std::unique_ptr<SdlGlContext> SdlGlContext::Create(const Options& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("SDL video init failed: ") + SDL_GetError());
        return nullptr;
    }
    // Ask for EGL on X11 too: GLX has no ES 2 config on Mesa's software path.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    // SDL chooses the framebuffer format when it creates the window, so these attributes have to
    // be set before that.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;

    // Taken before the window and not just before the context, because SDL may load GL libraries
    // for an OpenGL window already.
    const std::vector<std::string> librariesBefore = LoadedLibraries();
    std::unique_ptr<SdlGlContext> result(new SdlGlContext());
    result->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      options.width, options.height, flags);
    if (result->window == nullptr) {
        Log::Error(std::string("SDL window creation failed: ") + SDL_GetError());
        return nullptr;
    }
    result->context = SDL_GL_CreateContext(result->window);
    if (result->context == nullptr) {
        Log::Error(std::string("OpenGL ES 2 context creation failed: ") + SDL_GetError());
        return nullptr;
    }
    PinLibrariesLoadedSince(librariesBefore);
    // Missing vsync is not a failure: the context still works, and only a caller who asked for
    // vsync gets the message.
    if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0 && options.vsync) {
        Log::Info("vsync not available; frames are not paced by the display");
    }
    return result;
}

SdlGlContext::~SdlGlContext() {
    // The context goes first, while the window it draws to still exists.
    if (context != nullptr) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
    if (window != nullptr) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlGlContext::Swap() { SDL_GL_SwapWindow(window); }

void SdlGlContext::MakeCurrent() { SDL_GL_MakeCurrent(window, static_cast<SDL_GLContext>(context)); }

int SdlGlContext::DrawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return w;
}

int SdlGlContext::DrawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return h;
}

} // namespace engine
