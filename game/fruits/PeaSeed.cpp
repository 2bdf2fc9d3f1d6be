#include "game/fruits/PeaSeed.h"

#include <filesystem>

#include "engine/scene/Content.h"
#include "engine/scene/ParticlePlayer.h"
#include "engine/scene/SkeletonPlayer.h"
#include "engine/scene/SpriteRenderer.h"
#include "game/fruits/KindParts.h"
#include "game/level/Insect.h"
#include "game/level/SmallBehaviours.h"
#include "game/level/Sounds.h"

namespace game {
namespace {
using engine::Node;
using kind::Burst;
using kind::Child;

Node* Picture(Node& parent, const char* name, const char* region, float across, int order) {
    Node* node = Child(parent, name, false);
    kind::Sprite(*node, "level", region, {across, across}, order);
    return node;
}

// A skeleton when its rig is in, else the stand-in picture (or nothing).
Node* Animated(Node& parent, const char* name, const char* rig, const char* region, float across, int order) {
    Node* node = Child(parent, name, false);
    std::error_code ec;
    if (std::filesystem::exists(engine::Content::Path(std::string("rigs/") + rig + ".json"), ec)) {
        kind::Skeleton(*node, rig, "level", order);
    } else if (region != nullptr) {
        kind::Sprite(*node, "level", region, {across, across}, order);
    }
    return node;
}

} // namespace

float PeaSeed::HowIsPointIn(engine::Vec3 point) const {
    const float reach = Owner().GetLossyScale().x * GetRadius();
    const float d = engine::Vec2::Distance(Owner().GetPosition().XY(), point.XY());
    return reach > 0 ? d * 0.9f / reach : 1e9f;
}

void PeaSeed::WormGetOut() {
    if (engine::Node* wormNode = worm.Get()) {
        if (engine::Node* holder = wormNode->GetParent()) holder->SetRotation(wormAngle);
    }
    Seed::WormGetOut();
}

void PeaSeed::BuildTemplate(Node& root) {
    auto* seed = root.AddComponent<PeaSeed>();
    // The art's pea is 40 of its 44 units: drawn this size, a pea is exactly 2 * radius across.
    constexpr float across = 2 * radius * 44 / 40;
    Node* pivot = Child(root, "GoodPivot");
    seed->goodPivot = pivot;
    seed->good = Picture(*pivot, "Good", "peas/good", across, 1);
    seed->eatenGood = Picture(root, "EatenGood", "peas/eaten", across, 0); // under rolling peas
    seed->bad = Picture(root, "Bad", "seeds/bad", across, 1);
    seed->eatenBad = Picture(root, "EatenBad", "peas/eaten", across, 0);
    seed->eatenBad->GetComponent<engine::SpriteRenderer>()->color = engine::Color(0.75f, 0.7f, 0.65f);
    seed->detonator = Picture(root, "Detonator", "seeds/bomb", across * 1.1f, 1);
    seed->freeze = Picture(root, "Freeze", "seeds/freeze", across, 1);
    seed->fire = Picture(root, "Fire", "seeds/fire", across, 1);
    seed->fire->AddComponent<Fire>();
    seed->explosion = Animated(root, "Explosion", "bomb", nullptr, across, 5);
    seed->UFO = Animated(root, "UFO", "ufo", "ufo/saucer", across, 2);
    seed->UFO->localScale = {0.4f, 0.4f, 1};
    // The holder is turned to the pod when a worm comes out, so the worm leans out of the pod
    // towards the bird whichever way the pea has rolled.
    Node* wormHolder = Child(root, "WormHolder");
    seed->worm = Animated(*wormHolder, "Worm", "worm", "worm/body", across, 3);
    seed->worm->localRotation = 90;
    seed->worm->localPosition = {-0.1f, 0, 0}; // along its own up
    Node* arrow = Child(*wormHolder, "TutorArrow", false);
    auto* arrowSprite = arrow->AddComponent<engine::SpriteRenderer>();
    arrowSprite->atlas = "level";
    arrowSprite->region = "arrow";
    arrowSprite->flipY = true;
    arrowSprite->draw.sortingOrder = 6;
    arrow->localPosition = {0, 0.6f, 0};
    arrow->AddComponent<DoNotRotate>();
    seed->tutorArrow = arrow;
    seed->pshik = Burst(*Child(root, "Pshik"), "fx/debris_pea", 8, engine::Color::White(), 3, 0.09f);
    seed->wormPshik = Burst(*Child(root, "WormPshik"), "fx/puff", 6, engine::Color(0.9f, 0.6f, 0.7f), 2, 0.1f);
    SeedSounds(*seed);
}

} // namespace game
