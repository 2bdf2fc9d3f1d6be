/*
 * Drives a chick from trigger contacts. The helper's zone fills and empties targets, Update picks
 * the nearest each frame, Chase steps the body towards it and AimNeck bends the IK bone after it,
 * with the dummy node carrying the aim from one to the other. When a seed touches the chick,
 * Feeding decides whether it counts; a yes clears isActive, and from then on Update does nothing.
 */
#include "game/modes/Chick.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/skeleton/Bone.h"
#include "game/level/Parts.h"
#include "game/modes/ChickHelper.h"
#include "game/modes/Feeding.h"
#include "game/screens/SkinManager.h"

namespace game {
namespace {
const engine::Vec3 restDummy{0, 2, 0}; // above the head: the neck's own pose

// False as well when the rig is missing or track 0 is empty. Update asks first so that a looping
// animation is not restarted every frame.
bool Playing(const engine::Ref<engine::SkeletonPlayer>& body, std::string_view name) {
    engine::SkeletonPlayer* player = body.Get();
    if (player == nullptr) return false;
    const engine::TrackEntry entry = player->Current(0);
    return entry.IsValid() && entry.AnimationName() == name;
}
} // namespace

void Chick::Start() {
    isActive = true;
    targets.reserve(8); // the seeds in flight near it, met while they fly: no room made then
    if (SkinManager* skins = SkinManager::GetInstance()) skinName = skins->GetAnimationName(skins->GetRandomUnlockedSkin());
    if (engine::SkeletonPlayer* player = body.Get()) {
        if (!skinName.empty()) player->SetSkin(skinName);
        targetBone = player->FindBone("IK");
    }
    PlayAnimation(body, 0, "small_idle", true);
    // Size is copied once, so Init has to come before Start; a later Init would leave the platform
    // at its old width.
    if (engine::SpriteRenderer* sprite = platformSprite.Get()) sprite->size.x = size;
    if (engine::BoxCollider* box = platformCollider.Get()) box->size.x = size;
}

void Chick::OnTriggerEnter(engine::Collider& other) {
    if (!isActive || !other.CompareTag("Bullet")) return;
    Feeding* feeding = Feeding::Instance();
    // One seed feeds one chick: a seed that was already eaten (or came while the game ignores
    // hits) leaves this chick hungry.
    if (feeding == nullptr || !feeding->ChickHit(*this, other.GetAttachedBody())) return;
    isActive = false;
    targets.clear();
    // AimNeck no longer runs for a fed chick, so the last neck turn would stay on top of the
    // eating animation.
    if (targetBone != nullptr) targetBone->ClearOverrides();
    PlayAnimation(body, 0, "small_eat", false);
    QueueAnimation(body, 0, "small_eat_idle", true);
    if (engine::SpriteRenderer* sprite = platformSprite.Get()) sprite->color = engine::Color(1, 1, 1, 1);
    PlayRandomSound(eatSounds);
}

void Chick::AddTarget(engine::Node* target) {
    if (target == nullptr) return;
    for (const auto& t : targets) {
        if (t.Get() == target) return;
    }
    targets.emplace_back(target);
}

void Chick::RemoveTarget(engine::Node* target) {
    targets.erase(std::remove_if(targets.begin(), targets.end(), [&](const auto& t) { return t.Get() == target; }),
                  targets.end());
}

engine::Vec3 Chick::GetBottom() const {
    const engine::Node* bottom = bottomDummy.Get();
    return bottom != nullptr ? bottom->GetPosition() : Owner().GetPosition();
}

void Chick::Update() {
    if (!isActive || !body) return;
    engine::Node& bodyNode = body->Owner();
    if (targets.empty()) {
        if (Playing(body, "small_run")) {
            PlayAnimation(body, 0, "small_idle", true);
            if (engine::Node* d = dummy.Get()) d->localPosition = restDummy;
        }
    } else {
        engine::Node* nearest = nullptr;
        float best = 0;
        for (const auto& t : targets) {
            engine::Node* node = t.Get();
            // An entry can outlive its seed, for instance one that a neighbour ate. Once no live
            // seed is left the whole list is dropped.
            if (node == nullptr || node->IsPendingDestroy()) continue;
            const float d = engine::Vec3::Distance(node->GetPosition(), bodyNode.GetPosition());
            if (nearest == nullptr || d < best) {
                nearest = node;
                best = d;
            }
        }
        if (nearest == nullptr) {
            targets.clear();
            return;
        }
        if (Playing(body, "small_idle")) PlayAnimation(body, 0, "small_run", true);
        Chase(*nearest, engine::Time::DeltaTime());
    }
    AimNeck();
}

void Chick::Chase(engine::Node& target, float dt) {
    engine::Node& bodyNode = body->Owner();
    const engine::Vec3 goal = target.GetPosition();
    const float here = engine::Vec3::Distance(bodyNode.GetPosition(), goal);
    const float half = size / 2;
    bool moved = false;
    // Each probe is put one step to its side and the body takes the first spot nearer to the seed,
    // left being tried first. At 60 frames a second a step is about 0.033.
    for (const auto& [probe, step] : {std::pair{leftDummy, -runSpeed * dt}, std::pair{rightDummy, runSpeed * dt}}) {
        engine::Node* p = probe.Get();
        if (p == nullptr || moved) continue;
        p->localPosition = bodyNode.localPosition + engine::Vec3{step, 0, 0};
        // At the platform's end the outward probe lands on the body's own spot, which is no
        // nearer, so the body stops. Size 3 allows -1.5 to 1.5.
        p->localPosition.x = std::clamp(p->localPosition.x, -half, half);
        if (engine::Vec3::Distance(p->GetPosition(), goal) < here) {
            bodyNode.localPosition = p->localPosition;
            moved = true;
        }
    }
    // Face the seed: the rig looks right, so a seed on the left flips it.
    const float side = Owner().InverseTransformPoint(goal.XY()).x - bodyNode.localPosition.x;
    // The dead band of 0.05 keeps a seed straight above from flipping the body back and forth.
    if (std::fabs(side) > 0.05f) bodyNode.localScale.x = std::fabs(bodyNode.localScale.x) * (side < 0 ? -1.0f : 1.0f);
    if (engine::Node* d = dummy.Get()) d->SetPosition(goal);
}

void Chick::AimNeck() {
    const engine::Node* d = dummy.Get();
    if (targetBone == nullptr || d == nullptr) return;
    const float nx = targetBone->WorldX(), ny = targetBone->WorldY();
    const float rest = std::atan2(restDummy.y - ny, restDummy.x - nx);
    const float aim = std::atan2(d->localPosition.y - ny, d->localPosition.x - nx);
    // With the bone at (0, 1) rest is 90 degrees; a dummy at (1, 1) gives aim 0 and turn -90,
    // clamped to -60. An aim of -170 gives -260, which wraps to 100 and is clamped to 45.
    float turn = (aim - rest) * engine::kRadToDeg;
    while (turn > 180) turn -= 360;
    while (turn <= -180) turn += 360;
    targetBone->SetRotationOverride(std::clamp(turn, -60.0f, 45.0f), engine::BoneOverrideMode::Add);
}

void ChickHelper::OnTriggerEnter(engine::Collider& other) {
    if (Chick* c = chick.Get(); c != nullptr && other.CompareTag("Bullet")) c->AddTarget(other.GetNode());
}

void ChickHelper::OnTriggerExit(engine::Collider& other) {
    if (Chick* c = chick.Get(); c != nullptr && other.CompareTag("Bullet")) c->RemoveTarget(other.GetNode());
}

} // namespace game
