/*
 * Builds the nodes and components from which fruit and seed templates are put together, and drives
 * skeleton animation on them later. Child makes a node, and Sprite, Skeleton and Burst each add
 * one configured component to a node and return it for further tweaks. CommonSeedParts combines
 * them and stores the results in the seed's fields. Loop and Playing both work on track 0, so what
 * one starts the other reports.
 */
#include "game/fruits/KindParts.h"

#include "engine/core/World.h"
#include "game/level/Parts.h"
#include "game/level/Seed.h"
#include "game/level/Sounds.h"

namespace game::kind {

engine::Node* Child(engine::Node& parent, const char* name, bool active) {
    engine::Node* node = engine::World::Current().CreateNode(name, &parent);
    node->SetActive(active);
    return node;
}

engine::SpriteRenderer* Sprite(engine::Node& node, const char* atlas, const char* region, engine::Vec2 size,
                               int order) {
    auto* sprite = node.AddComponent<engine::SpriteRenderer>();
    sprite->atlas = atlas;
    sprite->region = region;
    sprite->size = size;
    sprite->draw.sortingOrder = order;
    return sprite;
}

engine::SkeletonPlayer* Skeleton(engine::Node& node, const char* rig, const char* atlas, int order) {
    auto* skeleton = node.AddComponent<engine::SkeletonPlayer>();
    skeleton->rig = rig;
    skeleton->atlas = atlas;
    skeleton->sortingOrder = order;
    return skeleton;
}

// With rate 0 and looping off, the single burst at time 0 is the only emission. Speed and size are
// upper bounds: a call with 3 and 0.08 gives speeds from 1.5 to 3 and sizes from 0.048 to 0.08.
engine::ParticlePlayer* Burst(engine::Node& node, const char* region, int count, engine::Color color, float speed,
                              float size) {
    auto* particles = node.AddComponent<engine::ParticlePlayer>();
    particles->region = region;
    engine::ParticleEmitter& e = particles->emitter;
    e.loop = false;
    e.duration = 0.5f;
    e.rate = 0;
    e.bursts = {{0, count}};
    // The cap equals the burst, so the whole burst fits.
    e.maxParticles = count;
    e.lifetime = {0.3f, 0.6f};
    e.speed = {speed * 0.5f, speed};
    e.coneAngle = 360;
    e.gravity = {0, -4};
    e.size = {size * 0.6f, size};
    e.sizeEnd = 0.3f;
    e.colorOverLife = {{0, color}, {1, color.WithAlpha(0)}};
    e.rotationSpeed = {-180, 180};
    particles->draw.sortingOrder = 20;
    return particles;
}

void Loop(engine::SkeletonPlayer* player, std::string_view name) {
    if (player == nullptr) return;
    if (player->GetSkeleton() == nullptr) {
        // The name is copied, so the caller's text need not outlive the call. Another call before
        // the skeleton is built replaces it, so the last request wins.
        player->startAnimation = std::string(name);
        return;
    }
    PlayAnimation(engine::Ref<engine::SkeletonPlayer>(player), 0, name, true);
}

engine::TrackEntry Playing(const engine::SkeletonPlayer* player) {
    return player != nullptr ? player->Current(0) : engine::TrackEntry{};
}

// The blast, saucer, worm and arrow start inactive and must be switched on to show; the two burst
// nodes start active.
void CommonSeedParts(engine::Node& root, Seed& seed) {
    engine::Node* explosion = Child(root, "Explosion", false);
    Skeleton(*explosion, "bomb", "level", 5);
    seed.explosion = explosion;
    engine::Node* saucer = Child(root, "UFO", false);
    Skeleton(*saucer, "ufo", "level", 2);
    saucer->localScale = {0.35f, 0.35f, 1};
    seed.UFO = saucer;
    engine::Node* worm = Child(root, "Worm", false);
    Skeleton(*worm, "worm", "level", 3);
    worm->localPosition = {0, 0.1f, 0};
    seed.worm = worm;
    engine::Node* arrow = Child(root, "TutorArrow", false);
    Sprite(*arrow, "level", "arrow", {0, 0}, 6)->flipY = true;
    arrow->localPosition = {0, 0.6f, 0};
    seed.tutorArrow = arrow;
    seed.pshik = Burst(*Child(root, "Pshik"), "fx/debris_corn", 8, engine::Color::White(), 3, 0.08f);
    seed.wormPshik = Burst(*Child(root, "WormPshik"), "fx/puff", 6, engine::Color(0.9f, 0.6f, 0.7f), 2, 0.1f);
    SeedSounds(seed);
}

} // namespace game::kind
