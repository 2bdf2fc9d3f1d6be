/*
 * Walks the node trees and turns enabled components into renderer items. The world pass draws both
 * scenes through the world camera and gathers the canvases it meets; each canvas then gets its own
 * pass, in sorting order, with a camera scaled for it. Canvas items are numbered in tree order,
 * while world items keep the layer and order set on their components. Both passes share
 * DrawSkeleton, which expands a skeleton into sprites and meshes.
 */
#include "engine/scene/SceneRenderer.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/scene/ParticlePlayer.h"
#include "engine/scene/SceneCamera.h"
#include "engine/scene/ShapeRenderer.h"
#include "engine/scene/SkeletonPlayer.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TextRenderer.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {
// Here c goes in ahead of b; passing the terms in a, b, c, d order would transpose the matrix.
Affine2 ToAffine(const SkeletonTransform& t) { return {t.a, t.c, t.b, t.d, t.tx, t.ty}; }

BlendMode ToBlend(SkeletonBlendMode blend) {
    switch (blend) {
    case SkeletonBlendMode::Additive: return BlendMode::Additive;
    case SkeletonBlendMode::Multiply: return BlendMode::Multiply;
    default: return BlendMode::Alpha;
    }
}

Color ToColor(const SkeletonColor& c) { return {c.r, c.g, c.b, c.a}; }

// The point of a canvas rectangle that text of this alignment hangs from.
Vec2 TextAnchor(const CanvasRect& rect, HAlign h, VAlign v) {
    // For a rectangle at x = 10 with width 100, left gives 10, centre 60 and right 110. Heights
    // work the same way with y up, so the top edge is y + height.
    const float x = h == HAlign::Left ? rect.x : h == HAlign::Right ? rect.x + rect.width : rect.x + rect.width / 2;
    const float y = v == VAlign::Top ? rect.y + rect.height : v == VAlign::Bottom ? rect.y : rect.y + rect.height / 2;
    return {x, y};
}
} // namespace

bool SceneRenderer::Init() { return renderer.Init(); }

void SceneRenderer::Render(World& world, int viewportWidth, int viewportHeight, int x, int y,
                           const RenderTarget* target) {
    // These defaults hold when no camera component is found: half-height 5 and the same sky colour
    // that SceneCamera starts with.
    worldCamera = Camera2D::World(viewportWidth, viewportHeight, 5);
    worldCamera.viewportX = x;
    worldCamera.viewportY = y;
    Color background = Color::FromBytes(0x8E, 0xD6, 0xF5);
    if (const SceneCamera* camera = world.FindFirstComponent<SceneCamera>()) {
        worldCamera.orthographicSize = camera->orthographicSize;
        worldCamera.position = camera->GetNode()->GetPosition().XY();
        // Nodes store rotation in degrees, the camera takes radians.
        worldCamera.rotation = camera->GetNode()->GetRotation() * kDegToRad;
        background = camera->backgroundColor;
    }
    renderer.Begin(worldCamera, target);
    renderer.Clear(background);
    // Holds raw pointers into the node tree, so the list is rebuilt each frame before the world
    // walk refills it.
    canvases.clear();
    // There may be no active scene; the persistent one is drawn regardless, and is walked second.
    for (Scene* scene : {world.GetActiveScene(), &world.GetPersistentScene()}) {
        if (scene == nullptr) continue;
        for (const auto& root : scene->GetRoots()) DrawWorldNode(*root);
    }
    renderer.End();

    // Stable, so canvases with equal sortingOrder keep the order in which the walk met them.
    // Orders 1, 0, 1 draw as the second, the first, then the third.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (const Canvas* canvas : canvases) {
        Camera2D canvasCamera = Camera2D::Canvas(viewportWidth, viewportHeight, canvas->ScaleFactor());
        canvasCamera.viewportX = x;
        canvasCamera.viewportY = y;
        renderer.Begin(canvasCamera, target);
        // The canvas rectangle is the parent placement for its top-level children, whose own
        // rectangles are worked out from it.
        const UiPlacement root{canvas->GetRect(), Affine2::Identity()};
        // Numbering restarts for each canvas, since each one is drawn in its own Begin and End
        // pair.
        int order = 0;
        // Starts at the children, so components on the canvas node itself are not drawn.
        for (const auto& child : canvas->GetNode()->GetChildren()) DrawCanvasNode(*child, root, order);
        renderer.End();
    }
}

// Submits a node's components before its children's. An inactive node ends the walk for its whole
// subtree.
void SceneRenderer::DrawWorldNode(const Node& node) {
    if (!node.IsActiveInHierarchy()) return;
    // A canvas takes its subtree out of the world pass whether or not it is enabled, so disabling
    // one hides its contents instead of drawing them in the world. Since the walk stops here, a
    // canvas nested below another is not collected for a pass of its own.
    if (const Canvas* canvas = node.GetComponent<Canvas>()) {
        if (canvas->IsEnabled()) canvases.push_back(canvas);
        return;
    }
    const Affine2 world = node.GetWorldMatrix();
    for (const auto& component : node.GetComponents()) {
        // A disabled component is skipped alone; its siblings and the node's children still draw.
        if (!component->IsEnabled()) continue;
        const Component* c = component.get();
        if (auto* sprite = dynamic_cast<const SpriteRenderer*>(c)) {
            SpriteItem item;
            item.state = sprite->draw.ToState();
            item.region = resources.GetAtlas(sprite->atlas).Region(sprite->region);
            item.world = world;
            item.tint = sprite->color;
            item.flipX = sprite->flipX;
            item.flipY = sprite->flipY;
            item.size = sprite->size;
            renderer.Submit(item);
        } else if (auto* mask = dynamic_cast<const SpriteMask*>(c)) {
            SpriteItem item;
            item.state.isMask = true;
            item.state.maskId = mask->maskId;
            item.state.maskAlphaCutoff = mask->alphaCutoff;
            // With a region the mask takes the atlas image and leaves the item's size at its
            // default; without one it is described by size alone.
            if (!mask->region.empty()) {
                item.region = resources.GetAtlas(mask->atlas).Region(mask->region);
            } else {
                item.size = mask->size;
            }
            item.world = world;
            renderer.Submit(item);
        } else if (auto* shape = dynamic_cast<const ShapeRenderer*>(c)) {
            const DrawState state = shape->draw.ToState();
            if (shape->shape == ShapeRenderer::Shape::Circle) {
                renderer.Submit(CircleItem{state, {0, 0}, shape->radius, shape->color, world});
            } else if (shape->shape == ShapeRenderer::Shape::Rectangle) {
                renderer.Submit(RectItem{state, {0, 0}, shape->size, shape->color, world});
            } else {
                renderer.Submit(PolygonItem{state, shape->points, shape->color, world});
            }
        } else if (auto* line = dynamic_cast<const LineRenderer*>(c)) {
            LineItem item;
            item.state = line->draw.ToState();
            item.points = line->points;
            item.width = line->width;
            item.color = line->color;
            // World-space points already include their position, so applying the node's matrix
            // would move them twice.
            item.world = line->useWorldSpace ? Affine2::Identity() : world;
            item.closed = line->closed;
            item.join = line->roundJoins ? LineJoin::Round : LineJoin::Miter;
            renderer.Submit(item);
        } else if (auto* mesh = dynamic_cast<const MeshRenderer*>(c)) {
            MeshItem item;
            item.state = mesh->draw.ToState();
            // Id 0 means no texture, for meshes coloured by their vertices and tint alone.
            item.texture = mesh->atlas.empty() ? 0 : resources.GetAtlas(mesh->atlas).Page().Id();
            item.vertices = mesh->vertices;
            item.indices = mesh->indices;
            item.world = world;
            item.tint = mesh->color;
            renderer.Submit(item);
        } else if (auto* text = dynamic_cast<const TextRenderer*>(c)) {
            TextItem item;
            item.state = text->draw.ToState();
            item.font = &resources.GetFont(text->font);
            item.text = text->text;
            item.layout.size = text->size;
            item.layout.hAlign = text->hAlign;
            item.layout.vAlign = text->vAlign;
            item.color = text->color;
            item.world = world;
            item.effect = text->effect;
            item.effectColor = text->effectColor;
            renderer.Submit(item);
        } else if (auto* particles = dynamic_cast<const ParticlePlayer*>(c)) {
            if (!particles->IsAlive()) continue;
            const TextureRegion region =
                particles->region.empty() ? TextureRegion{} : resources.GetAtlas(particles->atlas).Region(particles->region);
            particles->System().Submit(renderer, region, particles->draw.ToState(), world);
        } else if (auto* skeleton = dynamic_cast<const SkeletonPlayer*>(c)) {
            DrawState state;
            state.layer = skeleton->sortingLayer;
            state.order = skeleton->sortingOrder;
            // With an identity placement the parts keep the transforms the skeleton reports; the
            // node's world matrix is not applied here.
            DrawSkeleton(*skeleton, Affine2::Identity(), state);
        }
    }
    for (const auto& child : node.GetChildren()) DrawWorldNode(*child);
}

// Lays out and submits a canvas subtree. The order counter is passed by reference through the
// whole walk, so a child gets a higher number than its parent, and a later sibling a higher one
// than everything under an earlier sibling.
void SceneRenderer::DrawCanvasNode(const Node& node, const UiPlacement& parent, int& order) {
    if (!node.IsActiveInHierarchy()) return;
    const UiPlacement here = UiRect::Place(node, parent);
    for (const auto& component : node.GetComponents()) {
        if (!component->IsEnabled()) continue;
        const Component* c = component.get();
        if (auto* image = dynamic_cast<const UiImage*>(c)) {
            FilledImageItem item;
            item.state = image->draw.ToState();
            // Replaces the component's own sortingOrder with its tree position; the layer, blend
            // and mask settings stay. An image, its child text and its next sibling image get 0, 1
            // and 2.
            item.state.order = order++;
            if (!image->atlas.empty()) item.region = resources.GetAtlas(image->atlas).Region(image->region);
            Vec2 size = here.rect.Size();
            Vec2 origin = here.rect.Min();
            // The height checks keep both divisions below from dividing by zero.
            if (image->preserveAspect && item.region.Valid() && item.region.height > 0 && size.y > 0) {
                const float aspect = item.region.width / item.region.height;
                // Fits the image inside the rectangle and centres it. A square region in a 200 by
                // 100 rectangle has aspect 1, and 2 > 1, so height limits it: the size becomes 100
                // by 100 and the origin moves right by 50.
                const Vec2 fitted = size.x / size.y > aspect ? Vec2{size.y * aspect, size.y} : Vec2{size.x, size.x / aspect};
                origin += (size - fitted) * 0.5f;
                size = fitted;
            }
            // The translation goes to the bottom-left corner, which is why the pivot is zeroed;
            // any other pivot would shift the image off its rectangle.
            item.world = here.visual * Affine2::Translation(origin);
            item.size = size;
            item.pivot = {0, 0};
            item.tint = image->color;
            item.method = image->fillMethod;
            item.origin = image->fillOrigin;
            item.clockwise = image->clockwise;
            item.fillAmount = image->fillAmount;
            renderer.Submit(item);
        } else if (auto* text = dynamic_cast<const TextRenderer*>(c)) {
            TextItem item;
            item.state = text->draw.ToState();
            item.state.order = order++;
            item.font = &resources.GetFont(text->font);
            item.text = text->text;
            item.layout.size = text->size;
            item.layout.hAlign = text->hAlign;
            item.layout.vAlign = text->vAlign;
            // Text wraps at the width of its rectangle; 0 turns wrapping off.
            item.layout.maxWidth = text->wrap ? here.rect.width : 0;
            item.color = text->color;
            item.world = here.visual * Affine2::Translation(TextAnchor(here.rect, text->hAlign, text->vAlign));
            item.effect = text->effect;
            item.effectColor = text->effectColor;
            renderer.Submit(item);
        } else if (auto* skeleton = dynamic_cast<const SkeletonPlayer*>(c)) {
            const UiRect* rect = node.GetComponent<UiRect>();
            const Vec2 pivot = rect != nullptr ? rect->pivot : Vec2{0.5f, 0.5f};
            // The skeleton's origin sits at the rectangle's pivot, or at its centre if the node
            // has no UiRect. A pivot of (0.5, 0) in a 200 by 80 rectangle puts it 100 right of the
            // corner, on the bottom edge.
            const Vec2 point = here.rect.Min() + Vec2{here.rect.width * pivot.x, here.rect.height * pivot.y};
            DrawState state;
            state.order = order++;
            const float s = skeleton->canvasScale;
            // Applied right to left: scale about the skeleton's origin, move to the pivot point,
            // then the placement's visual transform. Scaling after the move would scale the offset
            // too.
            DrawSkeleton(*skeleton, here.visual * Affine2::Translation(point) * Affine2::Scale({s, s}), state);
        }
    }
    for (const auto& child : node.GetChildren()) DrawCanvasNode(*child, here, order);
}

// Submits one item for each part, in the order the skeleton lists them. Every part shares the
// caller's layer and order and differs only in blend mode, so the whole skeleton sorts as one
// unit.
void SceneRenderer::DrawSkeleton(const SkeletonPlayer& player, const Affine2& place, const DrawState& base) {
    Skeleton* skeleton = const_cast<SkeletonPlayer&>(player).GetSkeleton();
    if (skeleton == nullptr) return;
    skeleton->CollectDrawParts(parts);
    const Atlas& atlas = resources.GetAtlas(player.atlas);
    for (const SkeletonDrawPart& part : parts) {
        DrawState state = base;
        state.blend = ToBlend(part.blend);
        const TextureRegion& region = atlas.Region(part.region);
        if (part.type == AttachmentType::Region) {
            SpriteItem item;
            item.state = state;
            item.region = region;
            item.world = place * ToAffine(part.world);
            item.tint = ToColor(part.color);
            // Parts without a size of their own leave the item's size at its default.
            if (part.hasSize) item.size = {part.width, part.height};
            renderer.Submit(item);
            continue;
        }
        // Clearing keeps the capacity, so the buffer seldom has to grow.
        meshScratch.clear();
        // Both arrays hold x, y pairs, and the shorter one sets the count: 10 position floats with
        // 8 UV floats give 4 vertices.
        const size_t count = std::min(part.vertices.size(), part.uvs.size()) / 2;
        for (size_t i = 0; i < count; ++i) {
            const Vec2 uv{part.uvs[2 * i], part.uvs[2 * i + 1]};
            // Part UVs run from 0 to 1 across the region and are remapped to its place in the
            // atlas page. With region u from 0.25 to 0.5, a part u of 0.5 becomes 0.375.
            meshScratch.push_back({{part.vertices[2 * i], part.vertices[2 * i + 1]},
                                   region.uvMin + Vec2{(region.uvMax.x - region.uvMin.x) * uv.x,
                                                       (region.uvMax.y - region.uvMin.y) * uv.y},
                                   ToColor(part.color)});
        }
        MeshItem item;
        item.state = state;
        item.texture = region.texture;
        item.vertices = meshScratch;
        item.indices = part.triangles;
        // Unlike region parts, meshes do not use part.world; their vertices go straight through
        // the placement.
        item.world = place;
        renderer.Submit(item);
    }
}

} // namespace engine
