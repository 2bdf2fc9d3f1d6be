#pragma once
#include <memory>
#include <string>

#include "engine/core/World.h"

namespace engine {
class SdlGlContext;
class SceneRenderer;
} // namespace engine

namespace app {

// Draws a headless run's frame into an offscreen GL context and writes it as PNG.
class FrameCapture {
public:
    FrameCapture();
    ~FrameCapture();
    bool Open(int width, int height, std::string& error);
    bool Capture(engine::World& world, const std::string& path, std::string& error);
    // Null until Open has made the context.
    engine::SceneRenderer* Renderer() const { return renderer.get(); }

private:
    std::unique_ptr<engine::SdlGlContext> context;
    std::unique_ptr<engine::SceneRenderer> renderer;
    int width = 0, height = 0;
};

} // namespace app
