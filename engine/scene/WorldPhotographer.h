#pragma once
#include <optional>

#include "engine/render/Image.h"

namespace engine {

class SceneRenderer;
class World;

// Draws the world away from the screen into a picture of a given size, laying the canvases
// out for that size. The program installs one over its renderer; without one (a headless run
// with no GL) there is no picture.
class WorldPhotographer {
public:
    explicit WorldPhotographer(SceneRenderer& renderer) : renderer(renderer) {}

    // Rows from the top, every pixel opaque; nothing (logged) when the driver has no target of that size.
    std::optional<Image> Shoot(World& world, int width, int height);

private:
    SceneRenderer& renderer;
};

WorldPhotographer* Photographer();
void InstallPhotographer(WorldPhotographer* photographer);

} // namespace engine
