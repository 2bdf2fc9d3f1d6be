#include "engine/scene/WorldPhotographer.h"

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/SceneRenderer.h"

namespace engine {
namespace {
WorldPhotographer* installed = nullptr;
}

WorldPhotographer* Photographer() { return installed; }
void InstallPhotographer(WorldPhotographer* photographer) { installed = photographer; }

std::optional<Image> WorldPhotographer::Shoot(World& world, int width, int height) {
    RenderTarget target = RenderTarget::Create(width, height);
    if (!target.Valid()) {
        Log::Warning("no " + std::to_string(width) + "x" + std::to_string(height) + " render target for a photo");
        return std::nullopt;
    }
    // Canvases lay out for the screen size: the photo's size stands in for it while drawing.
    Input& input = world.GetInput();
    const int screenWidth = Input::ScreenWidth(), screenHeight = Input::ScreenHeight();
    input.SetScreenSize(width, height);
    renderer.Render(world, width, height, 0, 0, &target);
    input.SetScreenSize(screenWidth, screenHeight);
    Image image = target.ReadPixels();
    // A photo has no see-through parts: what the clear left is the sky's colour already.
    uint8_t* pixels = image.Pixels();
    for (size_t i = 3, n = size_t(image.Width()) * size_t(image.Height()) * 4; i < n; i += 4) pixels[i] = 255;
    return image;
}

} // namespace engine
