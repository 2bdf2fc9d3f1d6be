/*
 * Builds the level's nodes in code, by two routes. RegisterLevelTemplates hands the world builder
 * functions for things made on demand, such as seeds, insects and laser effects, while
 * BuildLevelPlay makes the camera, backgrounds, hen and overlays right away. A typical builder
 * adds the behaviour component, creates child nodes and stores them in the component's fields, and
 * where sounds are attached that step follows the parts. One scale of sorting orders runs through
 * it: backgrounds at -100, seed looks from 1, the bird at 10, the camera's fog at 40.
 */
#include "game/level/LevelScene.h"

#include <filesystem>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/scene/Content.h"
#include "engine/scene/ParticlePlayer.h"
#include "engine/scene/RenderResources.h"
#include "engine/scene/SceneCamera.h"
#include "engine/scene/ShapeRenderer.h"
#include "engine/scene/SkeletonPlayer.h"
#include "engine/scene/SpriteRenderer.h"
#include "game/fruits/FruitKinds.h"
#include "game/fruits/KindParts.h"
#include "game/level/BackgroundSwitcher.h"
#include "game/level/CameraBehavior.h"
#include "game/level/Gameplay.h"
#include "game/level/Hen.h"
#include "game/level/Insect.h"
#include "game/level/LevelHud.h"
#include "game/level/Seed.h"
#include "game/level/SmallBehaviours.h"
#include "game/level/Sounds.h"

namespace game {
namespace {
using engine::Node;
using kind::Burst;
using kind::Child;

engine::SpriteRenderer* Sprite(Node& node, const char* region, engine::Vec2 size, int order = 0) {
    return kind::Sprite(node, "level", region, size, order);
}

bool RigExists(const std::string& rig) {
    std::error_code ec;
    return std::filesystem::exists(engine::Content::Path("rigs/" + rig + ".json"), ec);
}

// An animated part: a skeleton when its rig is in, the stand-in picture until then.
Node* AnimatedPart(Node& parent, const char* name, const char* rig, const char* region, engine::Vec2 size,
                   int order, bool active) {
    Node* node = Child(parent, name, active);
    // The size applies to the picture alone; a skeleton does not receive it. With neither rig nor
    // region the node is empty, yet callers can still place and store it.
    if (RigExists(rig)) {
        auto* skeleton = node->AddComponent<engine::SkeletonPlayer>();
        skeleton->rig = rig;
        skeleton->atlas = "level";
        skeleton->sortingOrder = order;
    } else if (region != nullptr) {
        Sprite(*node, region, size, order);
    }
    return node;
}

// The looks of a seed are built at once as separate inactive children, so a new seed shows nothing
// until one of them is activated through its Seed field.
void BuildSeed(Node& root) {
    auto* seed = root.AddComponent<Seed>();
    const engine::Vec2 look{0, 0}; // the art's own size: the seed's reach of 0.2 is its radius
    Node* pivot = Child(root, "GoodPivot");
    seed->goodPivot = pivot;
    Node* good = Child(*pivot, "Good", false);
    Sprite(*good, "seeds/good", look, 1);
    seed->good = good;
    // The eaten look, with the regrowth below it: a skeleton that runs only while a seed grows back.
    Node* eatenGood = Child(root, "EatenGood", false);
    Sprite(*eatenGood, "states/eaten", look, 1);
    if (RigExists("respawn")) {
        // Unlike the looks, this child is not stored in a Seed field, and without the rig it does
        // not exist, so code that uses it has to look it up under EatenGood and cope with finding
        // none.
        auto* regrowth = Child(*eatenGood, "Regrowth", false)->AddComponent<engine::SkeletonPlayer>();
        regrowth->rig = "respawn";
        regrowth->atlas = "level";
        regrowth->sortingOrder = 2;
    }
    seed->eatenGood = eatenGood;
    Node* bad = Child(root, "Bad", false);
    Sprite(*bad, "seeds/bad", look, 1);
    seed->bad = bad;
    Node* eatenBad = Child(root, "EatenBad", false);
    // Uses the same picture as EatenGood; the darker tint is all that tells them apart.
    Sprite(*eatenBad, "states/eaten", look, 1)->color = engine::Color(0.75f, 0.7f, 0.65f);
    seed->eatenBad = eatenBad;
    Node* detonator = Child(root, "Detonator", false);
    Sprite(*detonator, "seeds/bomb", look, 1);
    seed->detonator = detonator;
    seed->laser = AnimatedPart(root, "Laser", "seed_laser", "seeds/laser", look, 1, false);
    seed->color = AnimatedPart(root, "Color", "seed_color", "seeds/switch", look, 1, false);
    Node* freeze = Child(root, "Freeze", false);
    Sprite(*freeze, "seeds/freeze", look, 1);
    seed->freeze = freeze;
    Node* fire = Child(root, "Fire", false);
    Sprite(*fire, "seeds/fire", look, 1);
    fire->AddComponent<Fire>();
    seed->fire = fire;
    seed->explosion = AnimatedPart(root, "Explosion", "bomb", nullptr, look, 5, false);
    seed->UFO = AnimatedPart(root, "UFO", "ufo", "ufo/saucer", look, 2, false);
    // Scaled on the node because AnimatedPart takes no scale, so skeleton and picture shrink
    // alike.
    seed->UFO->localScale = {0.35f, 0.35f, 1};
    seed->worm = AnimatedPart(root, "Worm", "worm", "worm/body", look, 3, false);
    seed->worm->localPosition = {0, 0.1f, 0};
    Node* arrow = Child(root, "TutorArrow", false);
    Sprite(*arrow, "arrow", look, 6)->flipY = true; // points down at the seed
    arrow->localPosition = {0, 0.6f, 0};
    seed->tutorArrow = arrow;
    seed->pshik = Burst(*Child(root, "Pshik"), "fx/debris_corn", 8, engine::Color::White(), 3, 0.08f);
    seed->wormPshik = Burst(*Child(root, "WormPshik"), "fx/puff", 6, engine::Color(0.9f, 0.6f, 0.7f), 2, 0.1f);
    SeedSounds(*seed);
}

// One builder serves both insect templates; isGood picks the rig and picture and is stored for
// Insect to read. The look starts active, while the arrow is hidden.
void BuildInsect(Node& root, bool isGood) {
    auto* insect = root.AddComponent<Insect>();
    insect->isGood = isGood;
    insect->insectAnimation =
        AnimatedPart(root, "Look", isGood ? "insect_good" : "insect_bad", isGood ? "insects/good" : "insects/bad",
                     {0, 0}, 8, true);
    Node* arrow = Child(root, "TutorArrow", false);
    Sprite(*arrow, "arrow", {0, 0}, 9)->flipY = true;
    arrow->localPosition = {0, 0.9f, 0};
    arrow->AddComponent<DoNotRotate>();
    insect->tutorArrow = arrow;
    insect->pshik = Burst(*Child(root, "Pshik"), "fx/spark", 10, engine::Color(1, 0.9f, 0.4f), 3, 0.08f);
    InsectSounds(*insect);
}

// Has no component to end it, unlike LaserBoom below, so whoever spawns the beam has to remove it.
void BuildLaserBeam(Node& root) { Sprite(root, "laser/beam", {4, 0.25f}, 4); }

void BuildLaserBoom(Node& root) {
    Sprite(root, "laser/blast", {0, 0}, 5);
    root.AddComponent<DisappearInSomeTime>()->disappearTime = 0.5f;
}

void BuildFootprint(Node& root) {
    // Order -3 puts the prints above the backgrounds at -100 and below the seed looks, which start
    // at 1.
    Sprite(root, "fx/footprint", {0, 0}, -3); // the step spawner hides it again
}

void BuildHen(engine::World& world, Gameplay& gameplay) {
    Node* node = world.CreateNode("Hen");
    // Out of sight below the menus; the arrival glide starts from (0, -4).
    node->localPosition = {0, -12, 0};
    auto* hen = node->AddComponent<Hen>();
    Node* bodyNode = Child(*node, "Body");
    auto* body = bodyNode->AddComponent<engine::SkeletonPlayer>();
    body->rig = "bird";
    body->sortingOrder = 10;
    // The rig's origin is between its feet; the bird's own point is its beak (about (1, 1.6) in
    // the rig), which is what touches the seeds.
    constexpr float birdScale = 0.6f;
    bodyNode->localScale = {birdScale, birdScale, 1};
    // Scaled by 0.6, the beak sits at (0.6, 0.96) from the rig's origin; moving the body by (-0.6,
    // -0.96) brings it to the Hen node's (0, 0). Deriving both numbers from birdScale keeps that
    // true when the scale changes.
    bodyNode->localPosition = {-1.0f * birdScale, -1.6f * birdScale, 0};
    hen->body = body;
    Node* fog = Child(*node, "Fog", false);
    Sprite(*fog, "fx/fog", {6, 3}, 30);
    hen->fog = fog;
    hen->dust = Burst(*Child(*node, "Dust"), "fx/puff", 6, engine::Color(0.85f, 0.8f, 0.7f), 1.5f, 0.12f);
    hen->badPshik = Burst(*Child(*node, "BadPshik"), "fx/debris_dark", 10, engine::Color::White(), 3, 0.1f);
    for (int i = 0; i < 4; ++i) {
        hen->trailParticles.emplace_back(Burst(*Child(*node, "Trail"), "fx/flame", 3, engine::Color(1, 0.6f, 0.2f), 0.5f, 0.25f));
    }
    hen->trailCamera = Child(*node, "TrailCamera", false);
    // Parented to the body, not the hen, so its origin is the point between the rig's feet, at
    // (-0.6, -0.96) from the beak.
    Node* steps = Child(*bodyNode, "Steps");
    auto* spawner = steps->AddComponent<StepSpawner>();
    spawner->henSkeleton = body;
    HenSounds(*hen, *spawner);
    (void)gameplay;
}

void BuildCamera(engine::World& world) {
    Node* node = world.CreateNode("MainCamera");
    auto* camera = node->AddComponent<engine::SceneCamera>();
    camera->orthographicSize = 5;
    auto* behaviour = node->AddComponent<CameraBehavior>();
    behaviour->camera = camera;
    behaviour->animator = node->AddComponent<StateAnimator>();
    // A top-level node, not a child of the camera, so moving the camera does not carry the fog
    // along; CameraBehavior gets a reference instead.
    Node* fog = world.CreateNode("CameraFog");
    fog->SetActive(false);
    Sprite(*fog, "fx/fog", {8, 14}, 40)->color = engine::Color(1, 1, 1, 0.55f);
    behaviour->fog = fog;
}

void BuildBackground(engine::World& world) {
    Node* node = world.CreateNode("Background");
    auto* switcher = node->AddComponent<BackgroundSwitcher>();
    // Entry i becomes backgrounds[i], and fruitTypeCount fixes the length: one name too many does
    // not compile, one too few leaves a null pointer that picture would turn into a string. A new
    // fruit type needs its name at the matching place.
    static const char* const regions[fruitTypeCount] = {"corn",      "peas",      "watermelon", "pomegranate", "raspberry",
                                                        "blackberry", "cherry",  "rotator",    "pistachio",   "almond",
                                                        "hazelnut",  "durian",    "apple"};
    auto picture = [&](const char* region) {
        Node* background = Child(*node, region, false);
        auto* sprite = background->AddComponent<engine::SpriteRenderer>();
        sprite->atlas = BackgroundAtlas(region);
        sprite->region = region;
        sprite->size = {5.7f, 10.1f};
        sprite->draw.sortingOrder = -100;
        background->AddComponent<FillScaler>();
        return background;
    };
    for (const char* region : regions) switcher->backgrounds.emplace_back(picture(region));
    switcher->fog = picture("fog");
    switcher->feedingBackgrounds = {picture("feeding_farm"), picture("feeding_nest")};
}

void BuildOverlays(engine::World& world, Gameplay& gameplay) {
    Node* overlays = world.CreateNode("Overlays");
    gameplay.colorSwitch = AnimatedPart(*overlays, "ColorSwitch", "color_switch", "fx/switch_ring", {5, 5}, 25, false);
    gameplay.colorSwitch->localPosition = {0, 0.5f, 0};
    gameplay.finalExplosion = AnimatedPart(*overlays, "FinalExplosion", "final_explosion", nullptr, {4, 4}, 26, false);
    // Order 3 keeps the portal under the bird at 10, while the other overlays are drawn over it.
    gameplay.space = AnimatedPart(*overlays, "Portal", "portal", "ufo/portal", {0, 0}, 3, false);
    Node* freeze = Child(*overlays, "Frost", false);
    Sprite(*freeze, "fx/frost", {7, 12.5f}, 35)->color = engine::Color(1, 1, 1, 0.45f);
    gameplay.freeze = freeze;
    gameplay.fruitParts = Burst(*Child(*overlays, "FruitParts"), "fx/debris_corn", 30, engine::Color::White(), 7, 0.18f);
    gameplay.fruitParts2 = Burst(*Child(*overlays, "FruitParts2"), "fx/spark", 20, engine::Color(1, 0.95f, 0.5f), 5, 0.12f);
    // Burst returns the emitter and not its node, hence GetNode; both bursts start from the point
    // where ColorSwitch sits.
    gameplay.fruitParts->GetNode()->localPosition = {0, 0.5f, 0};
    gameplay.fruitParts2->GetNode()->localPosition = {0, 0.5f, 0};
}
} // namespace

// Backgrounds are cooked one to a page, "backgrounds_N": the page that holds a picture is found by
// reading the pages' indexes once.
std::string BackgroundAtlas(const std::string& region) {
    static std::string indexedRoot;
    static std::map<std::string, std::string> pages;
    const std::string& root = engine::RenderResources::CookedRoot();
    // The map is rebuilt when the root changes. It is also rebuilt while empty, so if no page was
    // found the next call searches again instead of keeping the failure.
    if (indexedRoot != root || pages.empty()) {
        indexedRoot = root;
        pages.clear();
        for (int n = 1; n < 100; ++n) {
            const std::string atlas = "backgrounds_" + std::to_string(n);
            std::ifstream in(root + "/atlases/" + atlas + ".json");
            // Numbering has to be unbroken: with pages 1, 2 and 4 the search ends at 3 and page 4
            // is not read.
            if (!in) break;
            const nlohmann::json index = nlohmann::json::parse(in, nullptr, false);
            // A page with a bad index is passed over and the search goes on. If two pages list the
            // same region, the later one wins.
            if (index.is_discarded() || !index.contains("regions") || !index["regions"].is_object()) continue;
            for (const auto& [name, entry] : index["regions"].items()) pages[name] = atlas;
        }
    }
    auto it = pages.find(region);
    // A region on no page gets the plain atlas name, so the caller receives a name in either case.
    return it != pages.end() ? it->second : "backgrounds";
}

// No node is made here. The insect lambdas fit the two-argument builder to the one-argument form
// used for the other templates.
void RegisterLevelTemplates(engine::World& world) {
    world.RegisterTemplate("Seed", BuildSeed);
    world.RegisterTemplate("InsectGood", [](Node& root) { BuildInsect(root, true); });
    world.RegisterTemplate("InsectBad", [](Node& root) { BuildInsect(root, false); });
    world.RegisterTemplate("LaserBeam", BuildLaserBeam);
    world.RegisterTemplate("LaserBoom", BuildLaserBoom);
    world.RegisterTemplate("Footprint", BuildFootprint);
    RegisterFruitTemplates(world);
}

// GameplaySounds follows BuildOverlays, which fills the effect fields of gameplay. BuildLevelHud
// needs gameplay.hud to be set by the caller beforehand; no step here creates it.
void BuildLevelPlay(engine::World& world, Gameplay& gameplay) {
    BuildCamera(world);
    BuildBackground(world);
    BuildHen(world, gameplay);
    BuildOverlays(world, gameplay);
    GameplaySounds(gameplay);
    BuildLevelHud(gameplay);
}

} // namespace game
