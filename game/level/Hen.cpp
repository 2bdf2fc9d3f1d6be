/*
 * Drives the bird's animations, sounds, trail and drift back to its anchor, and lays footprints
 * behind it. The weapon is read afresh from SkinManager for each action and picks animation names
 * and sounds. The looping run lives on track 1: beak and knife strikes replace it there and queue
 * it again, while guns fire on track 0. Both components subscribe to skeleton events in Start and
 * must drop the listener in OnDestroy, because the handlers capture this.
 */
#include "game/level/Hen.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/core/task/Wait.h"
#include "game/frame/MusicManager.h"
#include "game/level/CopyTemplate.h"
#include "game/level/Gameplay.h"
#include "game/level/Level.h"
#include "game/level/Parts.h"
#include "game/screens/SkinManager.h"

namespace game {
namespace {
using Weapon = SkinManager::WeaponType;

Weapon CurrentWeapon() {
    SkinManager* skins = SkinManager::GetInstance();
    // With no SkinManager the bird falls back to its beak, so every weapon switch still has a
    // valid case.
    return skins != nullptr ? skins->GetCurrentWeaponType() : Weapon::WT_Beak;
}

// The gun's name inside its animation names ("run_ak47_attack").
const char* GunName(Weapon weapon) {
    switch (weapon) {
    case Weapon::WT_Rifle: return "ak47";
    case Weapon::WT_Pistol: return "glock";
    case Weapon::WT_ShotGun: return "shotgun";
    case Weapon::WT_Knife: return "knife";
    default: return "";
    }
}

bool Paused() {
    const Gameplay* gameplay = Gameplay::Instance();
    return gameplay != nullptr && gameplay->IsPaused();
}
} // namespace

void Hen::Start() {
    if (engine::SkeletonPlayer* skeleton = body.Get()) {
        listenerId = skeleton->AddEventListener([this](const engine::SkeletonEvent& event) {
            if (event.name == "couch") PlayRandomSound(coughSounds);
            if (event.name == "fail") PlaySound(failSound);
        });
    }
}

void Hen::OnDestroy() {
    if (engine::SkeletonPlayer* skeleton = body.Get()) skeleton->RemoveEventListener(listenerId);
}

void Hen::Update() {
    // Without a parent, local coordinates are world ones, and settling would drag the bird to the
    // world origin.
    if (Paused() || Owner().GetParent() == nullptr) return;
    Settle(engine::Time::DeltaTime());
}

void Hen::Settle(float dt) {
    engine::Node& node = Owner();
    const engine::Vec3 p = node.localPosition;
    const float squared = p.x * p.x + p.y * p.y + p.z * p.z;
    // Also keeps the division by length below away from zero.
    if (squared >= 1e-10f) {
        const float length = std::sqrt(squared);
        const float step = settleSpeed * dt;
        node.localPosition = step >= length ? engine::Vec3{} : p - p * (step / length);
    }
    // Signed angle from the present rotation to none, in (-180, 180].
    float a = std::fmod(-node.localRotation, 360.0f);
    // fmod keeps the sign and stays within one turn, so a single correction is enough. A rotation
    // of 270 gives -270, then 90: the bird turns on to 360 rather than back through 270 degrees.
    if (a <= -180) a += 360;
    if (a > 180) a -= 360;
    if (a != 0) {
        const float turn = straightenSpeed * dt;
        node.localRotation = turn > std::fabs(a) ? 0 : node.localRotation + (a > 0 ? turn : -turn);
    }
}

// Only the beak has a separate watermelon run; an armed bird runs the same way on every fruit.
std::string Hen::RunName() const {
    const Weapon weapon = CurrentWeapon();
    if (weapon != Weapon::WT_Beak) return std::string("run_") + GunName(weapon);
    const Gameplay* gameplay = Gameplay::Instance();
    const Level* level = gameplay != nullptr ? gameplay->GetCurrentLevel() : nullptr;
    return level != nullptr && level->GetFruitType() == FruitType::Watermelon ? "run_water" : "run";
}

void Hen::Run() { PlayAnimation(body, 1, RunName(), true); }

// Plays a strike once. beakName matters only for the beak, so with any other weapon Attack and
// TakeWorn look the same.
void Hen::OneShot(const char* beakName) {
    const Weapon weapon = CurrentWeapon();
    switch (weapon) {
    case Weapon::WT_Beak:
    case Weapon::WT_Knife:
        PlayAnimation(body, 1, weapon == Weapon::WT_Beak ? std::string(beakName) : "run_knife_attack", false);
        // The strike has just replaced the loop on this track, so the run must be queued behind
        // it.
        QueueAnimation(body, 1, RunName(), true);
        break;
    default:
        // A gun shoots on the lower track and leaves the run going.
        PlayAnimation(body, 0, std::string("run_") + GunName(weapon) + "_attack", false);
        // Whatever is neither rifle nor pistol gets the shotgun sound, so a new gun needs its own
        // branch here and in GunName.
        PlaySound(weapon == Weapon::WT_Rifle ? AK47Sound : weapon == Weapon::WT_Pistol ? glockSound : shotgunSound);
        break;
    }
}

void Hen::Attack() { OneShot("jump"); }
void Hen::TakeWorn() { OneShot("jump_empty"); }

// Unlike OneShot, this queues no run afterwards; the bird runs again only when something like Run
// starts it. The knife fails without a sound.
void Hen::Fail() {
    const Weapon weapon = CurrentWeapon();
    if (weapon == Weapon::WT_Beak) {
        PlayAnimation(body, 1, "jump_fail", false);
        return;
    }
    PlayAnimation(body, 1, std::string("run_") + GunName(weapon) + "_fail", false);
    if (weapon == Weapon::WT_Rifle) PlaySound(AK47Sound);
    if (weapon == Weapon::WT_Pistol) PlaySound(glockSound);
    if (weapon == Weapon::WT_ShotGun) PlaySound(shotgunSound);
}

// Only the beak has a flying version of the fall; other weapons share the plain one.
void Hen::FailFly() {
    if (CurrentWeapon() == Weapon::WT_Beak) {
        PlayAnimation(body, 1, "jump_fly", false);
        return;
    }
    Fail();
}

void Hen::SetSkin(const std::string& skinName) {
    if (engine::SkeletonPlayer* skeleton = body.Get()) {
        skeleton->SetSkin(skinName);
        skeleton->UpdateNow();
    }
}

// Stops the old sequence first, so repeated calls with true never leave two trail loops running.
// Music pitch and skeleton speed stay tripled until a call with false sets them back to 1.
void Hen::SetTrailActive(bool active) {
    MusicManager* music = MusicManager::GetInstance();
    StopSequence(trailSequence);
    Show(trailCamera, active);
    if (active) trailSequence = StartSequence(TrailSequence());
    if (music != nullptr) music->SetPitch(active ? 3 : 1);
    if (engine::SkeletonPlayer* skeleton = body.Get()) skeleton->timeScale = active ? 3 : 1;
}

engine::Task Hen::TrailSequence() {
    while (true) {
        if (!trailParticles.empty()) {
            // The counter is a public field and the list can change between bursts, so an index
            // that no longer fits starts again at 0.
            if (trailCounter < 0 || size_t(trailCounter) >= trailParticles.size()) trailCounter = 0;
            PlayParticles(trailParticles[size_t(trailCounter)]);
            trailCounter = (trailCounter + 1) % int(trailParticles.size());
        }
        co_await engine::WaitRealSeconds{0.05f};
    }
}

void Hen::SetFogEnabled(bool isOn) { Show(fog, isOn); }

void Hen::BadPshik() { PlayParticles(badPshik); }

void StepSpawner::Start() {
    if (engine::SkeletonPlayer* skeleton = henSkeleton.Get()) {
        listenerId = skeleton->AddEventListener([this](const engine::SkeletonEvent& event) {
            if (event.name == stepEvent) OnStep();
        });
    }
}

void StepSpawner::OnDestroy() {
    if (engine::SkeletonPlayer* skeleton = henSkeleton.Get()) skeleton->RemoveEventListener(listenerId);
}

// Old footprints are hidden, not destroyed, so that NextFootprint can show the same nodes again.
void StepSpawner::Update() {
    for (Footprint& f : pool) {
        engine::Node* node = f.node.Get();
        if (node == nullptr || !node->IsActiveSelf()) continue;
        f.age += engine::Time::DeltaTime();
        if (f.age >= stepLifetime) node->SetActive(false);
    }
}

// Hands out slots in ring order, so the ninth step takes over the first footprint even if it still
// shows. With 8 slots and a lifetime of 1.2 seconds, that happens above roughly 6.7 steps a
// second.
engine::Node* StepSpawner::NextFootprint() {
    if (pool.size() < poolSize) pool.resize(poolSize);
    Footprint& f = pool[next];
    next = (next + 1) % poolSize;
    f.age = 0;
    if (engine::Node* node = f.node.Get()) {
        node->SetActive(true);
        return node;
    }
    // Reached on a slot's first use, or when its node has been destroyed since.
    f.node = CopyTemplate(stepTemplate, nullptr);
    return f.node.Get();
}

void StepSpawner::OnStep() {
    if (Paused()) return;
    engine::Node* step = NextFootprint();
    if (step == nullptr) return;
    // World position and rotation are taken at the moment of the step, with a tilt of up to 10
    // degrees so the prints don't look stamped.
    step->SetPosition(Owner().GetPosition());
    step->SetRotation(Owner().GetRotation() + engine::Random::Range(-10.0f, 10.0f));
    PlaySound(stepSound);
}

} // namespace game
