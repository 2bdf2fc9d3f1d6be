/*
 * Makes a GL context without a window, draws a world into it on request and saves the pixels as
 * PNG. Open must have succeeded before Capture, which uses the context and the renderer without
 * checking them.
 */
#include "app/FrameCapture.h"

#include <cstdlib>

#include "engine/platform/sdl/SdlGlContext.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/SceneRenderer.h"

namespace app {

// Defined here because the header only declares the context and renderer classes, and unique_ptr
// needs their full types to delete them.
FrameCapture::FrameCapture() = default;
FrameCapture::~FrameCapture() {
    renderer.reset(); // GL objects go while their context is still there
    context.reset();
}

bool FrameCapture::Open(int w, int h, std::string& error) {
    // No display is needed: SDL's offscreen driver gives a real GL context through EGL.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::SdlGlContext::Options options;
    options.width = w;
    options.height = h;
    options.visible = false;
    options.vsync = false;
    context = engine::SdlGlContext::Create(options);
    if (!context) {
        error = "no offscreen GL context for the screenshot";
        return false;
    }
    renderer = std::make_unique<engine::SceneRenderer>();
    if (!renderer->Init()) {
        error = "the renderer could not start";
        return false;
    }
    // Kept only once both parts work; Capture draws and reads back with this same size.
    width = w;
    height = h;
    return true;
}

bool FrameCapture::Capture(engine::World& world, const std::string& path, std::string& error) {
    context->MakeCurrent();
    renderer->Render(world, width, height);
    const engine::Image image = engine::ReadPixels(0, 0, width, height);
    if (!image.WritePng(path)) {
        error = "cannot write screenshot " + path;
        return false;
    }
    return true;
}

} // namespace app
