/*
 * Builds one fixed scene from hand-placed nodes, so that a frame of it can be compared between
 * runs and platforms. RegisterRenderCheckScene only hands the world a builder; when that runs,
 * BuildWorld places the camera and the drawings in world units, then BuildCanvas adds the ones
 * anchored to the corners of a canvas. Positions, colours and the particle seed are constants, and
 * nothing here is read from the environment or from the game's state.
 */
#include "app/RenderCheckScene.h"

#include "engine/scene/ParticlePlayer.h"
#include "engine/scene/SceneCamera.h"
#include "engine/scene/ShapeRenderer.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TextRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"

namespace app {
namespace {
using namespace engine;

// The region doubles as the node's name; the node is returned so the caller can turn it or reach
// its SpriteRenderer.
Node* Sprite(World& world, const char* region, Vec3 at, float scale = 1) {
    Node* node = world.CreateNode(region);
    node->localPosition = at;
    node->localScale = {scale, scale, 1};
    auto* sprite = node->AddComponent<SpriteRenderer>();
    sprite->atlas = "level";
    sprite->region = region;
    return node;
}

void BuildWorld(World& world) {
    world.CreateNode("Camera")->AddComponent<SceneCamera>();
    const char* seeds[] = {"seeds/good", "seeds/bad", "seeds/bomb", "seeds/laser", "seeds/freeze", "seeds/fire"};
    // The count must match the array above; the six stand one unit apart, from x = -2.5 to 2.5.
    for (int i = 0; i < 6; ++i) Sprite(world, seeds[i], {-2.5f + i * 1.0f, 3.2f, 0});
    Sprite(world, "coin", {2.2f, 1.6f, 0}, 1.2f)->localRotation = 20;

    Node* mesh = world.CreateNode("mesh");
    mesh->localPosition = {-1.6f, 1.4f, 0};
    auto* m = mesh->AddComponent<MeshRenderer>();
    m->vertices = {{{-0.8f, -0.6f}, {0, 0}, Color::FromBytes(0xF0, 0x45, 0x3A)},
                   {{0.8f, -0.6f}, {0, 0}, Color::FromBytes(0xFF, 0xD2, 0x3F)},
                   {{0.9f, 0.7f}, {0, 0}, Color::FromBytes(0x7B, 0xCB, 0x3A)},
                   {{-0.6f, 0.6f}, {0, 0}, Color::FromBytes(0x4C, 0xB2, 0xF5)}};
    // Two triangles share the edge from vertex 0 to vertex 2 and together cover the four corners.
    m->indices = {0, 1, 2, 0, 2, 3};

    Node* line = world.CreateNode("line");
    auto* l = line->AddComponent<LineRenderer>();
    l->points = {{-2.6f, -0.2f}, {-1.4f, 0.4f}, {-0.2f, -0.2f}, {1.0f, 0.4f}, {2.4f, -0.2f}};
    l->width = 0.12f;
    l->color = Color::FromBytes(0x55, 0x44, 0x5E);
    l->roundJoins = true;

    Node* text = world.CreateNode("text");
    text->localPosition = {0, -1.2f, 0};
    auto* t = text->AddComponent<TextRenderer>();
    t->text = "Gribblet";
    t->size = 0.9f;
    t->effect = TextEffect::Outline;
    t->effectColor = Color::FromBytes(0x8F, 0x5A, 0x10);
    t->color = Color::FromBytes(0xFF, 0xD2, 0x3F);

    // The cob shows only inside a round mask.
    Node* mask = world.CreateNode("mask");
    mask->localPosition = {-1.5f, -3.0f, 0};
    mask->AddComponent<SpriteMask>()->size = {1.6f, 1.2f};
    Node* cob = Sprite(world, "cob/body", {-1.5f, -3.0f, 0}, 0.6f);
    // The cob shares the mask's centre, so what falls outside the 1.6 by 1.2 area around it is cut
    // off.
    cob->GetComponent<SpriteRenderer>()->draw.maskInteraction = MaskInteraction::VisibleInsideMask;

    Node* burst = world.CreateNode("burst");
    burst->localPosition = {1.5f, -3.0f, 0};
    auto* p = burst->AddComponent<ParticlePlayer>();
    p->emitter.loop = false;
    // With no steady rate and no loop, the single burst of 40 at time 0 is all that comes out.
    p->emitter.rate = 0;
    p->emitter.bursts = {{0, 40}};
    p->emitter.lifetime = {1.5f, 2.0f};
    p->emitter.speed = {0.8f, 1.6f};
    p->emitter.coneAngle = 360;
    p->emitter.size = {0.12f, 0.22f};
    p->emitter.colorOverLife = {{0, Color::FromBytes(0xFF, 0xD2, 0x3F)}, {1, Color::FromBytes(0xF0, 0x45, 0x3A, 0)}};
    // A fixed seed gives the same scatter of sparks in each run, which comparing frames depends
    // on.
    p->emitter.seed = 7;
    p->region = "fx/spark";
    p->playOnAwake = true;
}

void BuildCanvas(World& world) {
    Node* canvas = world.CreateNode("Canvas");
    canvas->AddComponent<Canvas>()->matchWidthOrHeight = 1;
    Node* star = world.CreateNode("star", canvas);
    auto* rect = star->AddComponent<UiRect>();
    rect->SetAnchors({1, 1}, {1, 1});
    // Anchor and pivot both sit in the top right corner, so the offset leaves the star 30 units
    // inside both edges.
    rect->pivot = {1, 1};
    rect->anchoredPosition = {-30, -30};
    rect->sizeDelta = {200, 200};
    auto* image = star->AddComponent<UiImage>();
    image->atlas = "ui";
    image->region = "stars/gold";
    image->fillMethod = FillMethod::Radial360;
    image->fillOrigin = FillOrigin::Top;
    image->fillAmount = 0.5f;

    Node* label = world.CreateNode("label", canvas);
    auto* labelRect = label->AddComponent<UiRect>();
    labelRect->SetAnchors({0, 1}, {0, 1});
    labelRect->pivot = {0, 1};
    labelRect->anchoredPosition = {30, -40};
    labelRect->sizeDelta = {400, 80};
    auto* text = label->AddComponent<TextRenderer>();
    text->text = "LEVEL: 12";
    text->size = 64;
    text->hAlign = HAlign::Left;
    text->effect = TextEffect::Shadow;
}
} // namespace

void RegisterRenderCheckScene(World& world) {
    world.RegisterScene(renderCheckScene, [](World& w) {
        BuildWorld(w);
        BuildCanvas(w);
    });
}

} // namespace app
