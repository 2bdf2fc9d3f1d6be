#pragma once
#include <vector>

#include "engine/render/Camera2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/RenderResources.h"
#include "engine/skeleton/SkeletonDrawPart.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas;
class Node;
class Scene;
class World;

// Draws what the world's components describe: the world through its camera, then each canvas
// on top in sorting order. Buffers are reused from frame to frame.
class SceneRenderer {
public:
    bool Init();
    // The viewport starts at (x, y) pixels from the bottom-left of the screen. With a target the
    // picture goes there instead, filling it (its size is the viewport's).
    void Render(World& world, int viewportWidth, int viewportHeight, int x = 0, int y = 0,
                const RenderTarget* target = nullptr);
    Renderer& GetRenderer() { return renderer; }
    RenderResources& Resources() { return resources; }
    const Camera2D& WorldCamera() const { return worldCamera; }

private:
    void DrawWorldNode(const Node& node);
    void DrawCanvasNode(const Node& node, const UiPlacement& parent, int& order);
    void DrawSkeleton(const class SkeletonPlayer& player, const Affine2& place, const DrawState& base);
    void CollectCanvases(const Scene& scene);

    Renderer renderer;
    RenderResources resources;
    Camera2D worldCamera;
    std::vector<const Canvas*> canvases;
    std::vector<SkeletonDrawPart> parts;
    std::vector<MeshVertex> meshScratch;
};

} // namespace engine
