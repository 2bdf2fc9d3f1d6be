// The rule-changing seeds: the saucer, freeze, fire and the colour-switch overlay.
#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/task/Wait.h"
#include "game/frame/MusicManager.h"
#include "game/level/CameraBehavior.h"
#include "game/level/Gameplay.h"
#include "game/level/Hen.h"
#include "game/level/Insect.h"
#include "game/level/Level.h"
#include "game/level/Parts.h"

namespace game {
namespace {
// The remainder keeps the sign of its input, so -30 stays -30 until the added turn makes it 330;
// 725 becomes 5.
float Wrap360(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0) a += 360;
    return a;
}

// The short way from one heading to the next, so a path across 0 degrees never spins round.
float Towards(float from, float to) {
    // From 350 to 10 the difference is -340, which the last test turns into 20. Results lie above
    // -180 and go up to 180.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

void SetMusicPitch(float pitch) {
    if (MusicManager* music = MusicManager::GetInstance()) music->SetPitch(pitch);
}
} // namespace

// Position and heading are kept relative to the fruit's centre, so the remembered path turns with
// the fruit when it is replayed.
engine::Vec3 Gameplay::BirdRecord(float& angle) const {
    const Level* level = currentLevel.Get();
    const Hen* hen = Hen::Instance();
    engine::Node* centre = level != nullptr ? const_cast<Level*>(level)->GetCenterOfTheWorld() : nullptr;
    if (hen == nullptr || centre == nullptr) {
        angle = 0;
        return {0, 0, float(engine::Time::TimeSinceStart())};
    }
    const engine::Vec2 local = centre->InverseTransformPoint(hen->GetNode()->GetPosition().XY());
    angle = Wrap360(hen->GetNode()->GetRotation() - centre->GetRotation());
    return {local.x, local.y, float(engine::Time::TimeSinceStart())};
}

void Gameplay::RememberPath() {
    // Records run from newest to oldest, and both lists shift together so that one index means one
    // moment in each. Nothing is recorded until LaunchUFOSequence has filled them. The move runs
    // backward because source and target overlap.
    if (memories.size() != memoryLength) return;
    std::move_backward(memories.begin(), memories.end() - 1, memories.end());
    std::move_backward(angleMemories.begin(), angleMemories.end() - 1, angleMemories.end());
    memories[0] = BirdRecord(angleMemories[0]);
}

engine::Task Gameplay::LaunchUFOSequence() {
    Level* level = currentLevel.Get();
    if (level == nullptr) co_return;
    const engine::Ref<engine::Node> centre = level->GetCenterOfTheWorld();
    PlaySound(ufoStartSound);
    float angle = 0;
    const engine::Vec3 now = BirdRecord(angle);
    // Filling the lists with the launch moment gives the replay something to read before real
    // history has built up.
    memories.assign(memoryLength, now);
    angleMemories.assign(memoryLength, angle);
    isUFOInTheSky = true;
    ufoShots = 0;
    PlaySound(ufoIdleSound);
    PlayAnimation(UFO, 0, "start", false);
    QueueAnimation(UFO, 0, "fly", true);
    if (engine::Node* portal = space.Get()) {
        portal->SetActive(true);
        portal->SetPosition(level->GetStartPosition());
        PlayAnimation(space, 0, "appear", false);
        QueueAnimation(space, 0, "idle", true);
    }
    if (UFO && centre) UFO->SetParent(centre.Get(), true);
    if (CameraBehavior* camera = CameraBehavior::Instance()) camera->Push(UFO ? UFO->GetRotation() - 90 : -90);
    co_await engine::WaitSeconds{1};

    float delay = 1;
    int shots = 0;
    // Five hits end the flight, not five tries: a frame with no target just moves the saucer
    // along.
    while (shots < 5) {
        level = currentLevel.Get();
        if (level == nullptr || !centre) co_return;
        const float t = float(engine::Time::TimeSinceStart()) - delay;
        engine::Node* saucer = UFO.Get();
        // The first record older than t and its newer neighbour enclose the wanted moment: with
        // records at 10.00 and 10.02 and t at 10.015, f is 0.75. Records from the initial fill
        // share one time, so a zero span takes the newer record instead of dividing.
        for (size_t i = 1; i < memories.size() && saucer != nullptr; ++i) {
            if (!(memories[i].z < t)) continue;
            const float span = memories[i - 1].z - memories[i].z;
            const float f = span > 0 ? std::clamp((t - memories[i].z) / span, 0.0f, 1.0f) : 1.0f;
            const engine::Vec2 from = centre->TransformPoint(memories[i].XY());
            const engine::Vec2 to = centre->TransformPoint(memories[i - 1].XY());
            saucer->SetPosition(engine::Vec3(engine::Lerp(from, to, f)));
            const float c = centre->GetRotation();
            const float a = angleMemories[i] + c;
            // Halfway from 350 to 10 this gives 360, not 180, before the centre's rotation and the
            // 90 are added.
            saucer->SetRotation(a + f * Towards(angleMemories[i], angleMemories[i - 1]) + 90);
            break;
        }
        Seed* target = nullptr;
        const engine::Vec3 at = saucer != nullptr ? saucer->GetPosition() : engine::Vec3{};
        for (const engine::Ref<Seed>& ref : level->seeds) {
            Seed* seed = ref.Get();
            if (seed == nullptr || !seed->IsGoodKind() || seed->seedState != Seed::SeedState::Default) continue;
            if (!level->IsSeedAccesible(seed) || !seed->IsOpened()) continue;
            if (saucer != nullptr && seed->HowIsPointIn(at) < 0.5f) {
                target = seed;
                break;
            }
        }
        if (target == nullptr) {
            co_await engine::NextFrame{};
            continue;
        }
        const engine::Ref<Seed> aimed(target);
        PlayAnimation(UFO, 0, "fire", false);
        QueueAnimation(UFO, 0, "fly", true);
        co_await engine::WaitSeconds{0.15f};
        level = currentLevel.Get();
        // The bird may have eaten the seed while the saucer aimed: no seed is counted twice.
        if (level == nullptr || !aimed || aimed->seedState != Seed::SeedState::Default) {
            co_await engine::NextFrame{};
            continue;
        }
        level->ShrinkFruit(aimed.Get());
        aimed->WasShoot();
        PlaySound(ufoAttackSound);
        ++ufoShots;
        level->GoodSeedEaten();
        if (level->goodSeedCounter <= 0) Finish(false);
        co_await engine::WaitSeconds{0.35f};
        // Aiming and recovery hold the saucer for 0.15 + 0.35 = 0.5 seconds. Adding the same 0.5
        // to the delay lets it resume the path where it stopped instead of jumping ahead. The
        // delay reaches 3 seconds before the fifth hit, and the records must reach back that far:
        // at 60 updates a second, 300 of them hold 5 seconds.
        delay += 0.5f;
        ++shots;
        if (shots < 5) co_await engine::NextFrame{};
    }
    FinishUFO();
}

void Gameplay::LaunchUFO() {
    StopSequence(ufoSequence);
    ufoSequence = StartSequence(LaunchUFOSequence());
}

void Gameplay::FinishUFO() {
    StopSound(ufoIdleSound);
    PlaySound(ufoStartSound);
    PlayAnimation(space, 0, "disappear", false);
    PlayAnimation(UFO, 0, "disappear", false);
    if (SkeletonOf(space) == nullptr) Show(space, false); // a still portal would never close
    // Clearing this stops RememberPath and keeps FinishSequence from closing the same saucer a
    // second time.
    isUFOInTheSky = false;
}

void Gameplay::StartFreeze() {
    // A second freeze seed restarts the full length; it does not add to what is left.
    freezeTimer = freezeLength;
    engine::Time::SetTimeScale(0.5f);
    Show(freeze, true);
    PlaySound(freezeSound);
    SetMusicPitch(0.8f);
}

void Gameplay::FinishFreeze() {
    freezeTimer = 0;
    engine::Time::SetTimeScale(1);
    Show(freeze, false);
    StopSound(freezeSound);
    SetMusicPitch(1);
}

void Gameplay::StartFire() {
    fireCounter = fireAmount;
    if (Hen* hen = Hen::Instance()) hen->SetTrailActive(true);
}

void Gameplay::FinishFire() {
    fireCounter = 0;
    if (Hen* hen = Hen::Instance()) hen->SetTrailActive(false);
}

void Gameplay::UpdateFreezeAndFire() {
    if (freezeTimer > 0) {
        // Unscaled time keeps the freeze at its set length although the game runs at half speed.
        freezeTimer -= engine::Time::UnscaledDeltaTime();
        if (freezeTimer <= 0) FinishFreeze();
    }
    if (fireCounter <= 0) return;
    const Hen* hen = Hen::Instance();
    Seed* target = hen != nullptr ? FindTarget(hen->BeakPoint(), true) : nullptr;
    if (InsectInReach()) target = nullptr;
    // Only the closest open seed is considered, so a Bad one there holds fire for this frame, as
    // does an insect in reach. Each peck costs one, even on a hull; a Fire seed refills the
    // counter to 6 and then pays for itself, leaving 5.
    if (target != nullptr && target->seedType != Seed::SeedType::Bad) {
        SeedPecked(target);
        fireCounter -= 1;
    }
    // FinishFire also returns the counter to exactly 0, the value ReadInput waits for before it
    // accepts manual pecks again.
    if (fireCounter <= 0 && currentLevel) FinishFire();
}

void Gameplay::StartColorSwitch() {
    Show(colorSwitch, true);
    PlaySound(colorSwitchSound);
    RestartSkeleton(colorSwitch);
    PlayAnimation(colorSwitch, 0, "appear", false);
    QueueAnimation(colorSwitch, 0, "idle", true);
}

void Gameplay::EndColorSwitch() {
    // The overlay stays shown while it animates out; hiding it and stopping its sound is left to
    // DisableColorSwitch.
    if (IsShown(colorSwitch)) PlayAnimation(colorSwitch, 0, "disappear", false);
}

void Gameplay::DisableColorSwitch() {
    StopSound(colorSwitchSound);
    Show(colorSwitch, false);
}

} // namespace game
