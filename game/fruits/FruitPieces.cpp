/*
 * Builds the node trees that the berry and nut fruits and their seeds are copied from. RigPiece
 * makes one child with an optional skeleton, and CommonParts uses it to give a seed its worm,
 * blast and saucer. The blackberry seed shows its states with separate pictures, while the shelled
 * seeds get one body skeleton. RegisterShellSeedTemplates ties the seed builders to template
 * names, and BuildRingTemplate lays out a ring fruit's own nodes.
 */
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
#include "game/fruits/KindParts.h"
#include "game/fruits/PistachioSeed.h"
#include "game/level/Sounds.h"

namespace game {
using engine::Node;

Node* RigPiece(Node& parent, const char* name, const char* rig, int order, bool active, const char* atlas) {
    Node* node = kind::Child(parent, name, active);
    // With an error_code a failed file lookup does not throw; it counts as a missing rig.
    std::error_code ec;
    if (std::filesystem::exists(engine::Content::Path(std::string("rigs/") + rig + ".json"), ec)) {
        kind::Skeleton(*node, rig, atlas, order);
    }
    return node;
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
    Node* arrow = kind::Child(root, "TutorArrow", false);
    kind::Sprite(*arrow, "level", "arrow", {0, 0}, 6)->flipY = true;
    // The arrow sits half a scaled unit above the worm: top 0.25 with k 3.6 puts it at 2.05.
    arrow->localPosition = {0, top + 0.5f * k, 0};
    arrow->localScale = {k, k, 1};
    seed.tutorArrow = arrow;
    seed.pshik = kind::Burst(*kind::Child(root, "Pshik"), "fx/debris_corn", 8, crumbs, 3, 0.08f * k);
    seed.wormPshik =
        kind::Burst(*kind::Child(root, "WormPshik"), "fx/puff", 8, engine::Color(0.9f, 0.6f, 0.7f), 3, 0.1f * k);
    SeedSounds(seed);
}

// The clip gets a source on a child node of its own, which the caller stores in its seed.
engine::SoundSource* ExtraSound(Seed& seed, const char* clip) {
    auto* source = kind::Child(seed.Owner(), "ShellSound")->AddComponent<engine::SoundSource>();
    source->clip = clip;
    return source;
}

void BuildBlackberrySeed(Node& root) {
    auto* seed = root.AddComponent<Seed>();
    // Each picture starts hidden and is stored in the seed field passed as `part`.
    auto look = [&](const char* name, const char* region, engine::Ref<Node>& part, Node& parent,
                    const char* atlas = "level") {
        Node* node = kind::Child(parent, name, false);
        kind::Sprite(*node, atlas, region, {0, 0}, 1);
        part = node;
        return node;
    };
    Node* pivot = kind::Child(root, "GoodPivot");
    seed->goodPivot = pivot;
    look("Good", "seeds/drupe", seed->good, *pivot, shellsAtlas);
    Node* eaten = look("EatenGood", "states/drupe_eaten", seed->eatenGood, root, shellsAtlas);
    // Hung under the eaten picture but inactive itself, so it has to be switched on separately.
    RigPiece(*eaten, "Regrowth", "drupe_respawn", 2, false, shellsAtlas);
    look("Bad", "seeds/bad", seed->bad, root);
    look("EatenBad", "states/drupe_eaten", seed->eatenBad, root, shellsAtlas);
    look("Detonator", "seeds/bomb", seed->detonator, root);
    look("Freeze", "seeds/freeze", seed->freeze, root);
    look("Fire", "seeds/fire", seed->fire, root);
    seed->laser = RigPiece(root, "Laser", "seed_laser", 1, false);
    // RigPiece adds no SkeletonPlayer when the rig is missing, so a still picture stands in for
    // it.
    if (seed->laser->GetComponent<engine::SkeletonPlayer>() == nullptr) {
        kind::Sprite(*seed->laser, "level", "seeds/laser", {0, 0}, 1);
    }
    CommonParts(*seed, 1, 0.1f, engine::Color(0.55f, 0.35f, 0.8f));
}

// A shelled seed: everything it shows is its body's skeleton, drawn in rig units as big as the
// nut fruits' seeds are scaled small, so `k` brings the shared parts to the same size.
template <class T>
T* ShellSeed(Node& root, const char* rig, float k, float top, engine::Color crumbs) {
    // The component comes first because CommonParts stores the parts in its fields and finds the
    // root through its owner.
    auto* seed = root.AddComponent<T>();
    seed->body = RigPiece(root, "Body", rig, 1, true, shellsAtlas);
    CommonParts(*seed, k, top, crumbs);
    return seed;
}
} // namespace

void RegisterShellSeedTemplates(engine::World& world) {
    world.RegisterTemplate("BlackberrySeed", BuildBlackberrySeed);
    world.RegisterTemplate("PistachioSeed", [](Node& root) {
        // With k 3.6 the saucer's scale is 0.35 * 3.6 = 1.26; the hazelnut below keeps k at 1 and
        // gets 0.35.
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
    kind::Sprite(*back, shellsAtlas, backRegion, backSize, -2);
    Node* middle = world.CreateNode("Middle", &root);
    kind::Sprite(*middle, shellsAtlas, middleRegion, middleSize, -1);
    fruit.back = back;
    // The caller chooses which of its fields receives the middle node.
    middleRef = middle;
    fruit.seedHolder = world.CreateNode("SeedHolder", &root);
    Node* pivot = world.CreateNode("HenPivot", &root);
    // The bird's anchor hangs under the pivot, so turning the pivot carries the anchor round the
    // fruit.
    fruit.henHolder = world.CreateNode("HenHolder", pivot);
}

} // namespace game
