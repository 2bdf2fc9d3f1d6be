#include "game/fruits/FruitPieces.h"

#include <filesystem>
#include <string>

#include "engine/core/World.h"
#include "engine/scene/Content.h"
#include "engine/scene/SkeletonPlayer.h"
#include "engine/scene/SoundSource.h"
#include "game/fruits/AlmondSeed.h"
#include "game/fruits/Corn.h"
#include "game/fruits/HazelnutSeed.h"
#include "game/fruits/PistachioSeed.h"
#include "game/level/Sounds.h"

namespace game {
using engine::Node;

Node* PieceNode(Node& parent, const char* name, bool active) {
    Node* node = engine::World::Current().CreateNode(name, &parent);
    node->SetActive(active);
    return node;
}

engine::SpriteRenderer* PieceSprite(Node& node, const char* atlas, const char* region, engine::Vec2 size, int order) {
    auto* sprite = node.AddComponent<engine::SpriteRenderer>();
    sprite->atlas = atlas;
    sprite->region = region;
    sprite->size = size;
    sprite->draw.sortingOrder = order;
    return sprite;
}

Node* RigPiece(Node& parent, const char* name, const char* rig, int order, bool active, const char* atlas) {
    Node* node = PieceNode(parent, name, active);
    std::error_code ec;
    if (std::filesystem::exists(engine::Content::Path(std::string("rigs/") + rig + ".json"), ec)) {
        auto* skeleton = node->AddComponent<engine::SkeletonPlayer>();
        skeleton->rig = rig;
        skeleton->atlas = atlas;
        skeleton->sortingOrder = order;
    }
    return node;
}

engine::ParticlePlayer* CrumbBurst(Node& node, const char* region, engine::Color color, float size) {
    auto* particles = node.AddComponent<engine::ParticlePlayer>();
    particles->region = region;
    engine::ParticleEmitter& e = particles->emitter;
    e.loop = false;
    e.duration = 0.5f;
    e.rate = 0;
    e.bursts = {{0, 8}};
    e.maxParticles = 8;
    e.lifetime = {0.3f, 0.6f};
    e.speed = {1.5f, 3};
    e.coneAngle = 360;
    e.gravity = {0, -4};
    e.size = {size * 0.6f, size};
    e.sizeEnd = 0.3f;
    e.colorOverLife = {{0, color}, {1, color.WithAlpha(0)}};
    e.rotationSpeed = {-180, 180};
    particles->draw.sortingOrder = 20;
    return particles;
}

namespace {
// What every seed template carries besides its looks: the worm, the bomb's blast, the saucer,
// the bursts and the sounds. `k` scales them to a seed drawn at that much less than a kernel.
void CommonParts(Seed& seed, float k, float top, engine::Color crumbs) {
    Node& root = seed.Owner();
    seed.worm = RigPiece(root, "Worm", "worm", 3, false);
    seed.worm->localPosition = {0, top, 0};
    seed.worm->localScale = {k, k, 1};
    seed.explosion = RigPiece(root, "Explosion", "bomb", 5, false);
    seed.explosion->localScale = {k, k, 1};
    seed.UFO = RigPiece(root, "UFO", "ufo", 2, false);
    seed.UFO->localScale = {0.35f * k, 0.35f * k, 1};
    Node* arrow = PieceNode(root, "TutorArrow", false);
    PieceSprite(*arrow, "level", "arrow", {0, 0}, 6)->flipY = true;
    arrow->localPosition = {0, top + 0.5f * k, 0};
    arrow->localScale = {k, k, 1};
    seed.tutorArrow = arrow;
    seed.pshik = CrumbBurst(*PieceNode(root, "Pshik"), "fx/debris_corn", crumbs, 0.08f * k);
    seed.wormPshik = CrumbBurst(*PieceNode(root, "WormPshik"), "fx/puff", engine::Color(0.9f, 0.6f, 0.7f), 0.1f * k);
    SeedSounds(seed);
}

engine::SoundSource* ExtraSound(Seed& seed, const char* clip) {
    auto* source = PieceNode(seed.Owner(), "ShellSound")->AddComponent<engine::SoundSource>();
    source->clip = clip;
    return source;
}

void BuildBlackberrySeed(Node& root) {
    auto* seed = root.AddComponent<Seed>();
    auto look = [&](const char* name, const char* region, engine::Ref<Node>& part, Node& parent,
                    const char* atlas = "level") {
        Node* node = PieceNode(parent, name, false);
        PieceSprite(*node, atlas, region, {0, 0}, 1);
        part = node;
        return node;
    };
    Node* pivot = PieceNode(root, "GoodPivot");
    seed->goodPivot = pivot;
    look("Good", "seeds/drupe", seed->good, *pivot, shellsAtlas);
    Node* eaten = look("EatenGood", "states/drupe_eaten", seed->eatenGood, root, shellsAtlas);
    RigPiece(*eaten, "Regrowth", "drupe_respawn", 2, false, shellsAtlas);
    look("Bad", "seeds/bad", seed->bad, root);
    look("EatenBad", "states/drupe_eaten", seed->eatenBad, root, shellsAtlas);
    look("Detonator", "seeds/bomb", seed->detonator, root);
    look("Freeze", "seeds/freeze", seed->freeze, root);
    look("Fire", "seeds/fire", seed->fire, root);
    seed->laser = RigPiece(root, "Laser", "seed_laser", 1, false);
    if (seed->laser->GetComponent<engine::SkeletonPlayer>() == nullptr) {
        PieceSprite(*seed->laser, "level", "seeds/laser", {0, 0}, 1);
    }
    CommonParts(*seed, 1, 0.1f, engine::Color(0.55f, 0.35f, 0.8f));
}

// A shelled seed: everything it shows is its body's skeleton, drawn in rig units as big as the
// nut fruits' seeds are scaled small, so `k` brings the shared parts to the same size.
template <class T>
T* ShellSeed(Node& root, const char* rig, float k, float top, engine::Color crumbs) {
    auto* seed = root.AddComponent<T>();
    seed->body = RigPiece(root, "Body", rig, 1, true, shellsAtlas);
    CommonParts(*seed, k, top, crumbs);
    return seed;
}
} // namespace

void RegisterShellSeedTemplates(engine::World& world) {
    world.RegisterTemplate("BlackberrySeed", BuildBlackberrySeed);
    world.RegisterTemplate("PistachioSeed", [](Node& root) {
        auto* seed = ShellSeed<PistachioSeed>(root, "pistachio_seed", 3.6f, 0.25f, engine::Color(0.75f, 0.85f, 0.45f));
        seed->pistachioOpenSound = ExtraSound(*seed, "pop");
    });
    world.RegisterTemplate("HazelnutSeed", [](Node& root) {
        auto* seed = ShellSeed<HazelnutSeed>(root, "hazelnut_seed", 1, 0.1f, engine::Color(0.72f, 0.47f, 0.25f));
        seed->pistachioOpenSound = ExtraSound(*seed, "pop");
    });
    world.RegisterTemplate("AlmondSeed", [](Node& root) {
        auto* seed = ShellSeed<AlmondSeed>(root, "almond_seed", 3.6f, 0.25f, engine::Color(0.8f, 0.6f, 0.38f));
        seed->explodeSound = ExtraSound(*seed, "crack");
    });
}


void BuildRingTemplate(Node& root, Corn& fruit, const char* backRegion, engine::Vec2 backSize,
                       const char* middleRegion, engine::Vec2 middleSize, engine::Ref<Node>& middleRef) {
    engine::World& world = engine::World::Current();
    root.SetActive(false); // copies wake once the level flow has configured them
    Node* back = world.CreateNode("Back", &root);
    PieceSprite(*back, shellsAtlas, backRegion, backSize, -2);
    Node* middle = world.CreateNode("Middle", &root);
    PieceSprite(*middle, shellsAtlas, middleRegion, middleSize, -1);
    fruit.back = back;
    middleRef = middle;
    fruit.seedHolder = world.CreateNode("SeedHolder", &root);
    Node* pivot = world.CreateNode("HenPivot", &root);
    fruit.henHolder = world.CreateNode("HenHolder", pivot);
}

} // namespace game
