/*
 * Handles a visitor on the fruit and sets flames burning out of step. HowIsPointIn measures how
 * close a point came and WasEaten ends the visitor; the eaten flag ties them together, so an eaten
 * insect can't be hit or eaten again.
 */
#include "game/level/Insect.h"

#include <cmath>
#include <limits>

#include "engine/core/Random.h"
#include "engine/core/task/Wait.h"
#include "engine/scene/SkeletonPlayer.h"
#include "game/level/Gameplay.h"
#include "game/level/Parts.h"

namespace game {

void Insect::Start() {
    PlaySound(buzz);
    Gameplay* gameplay = Gameplay::Instance();
    // Numbers start at zero, so the arrow shows on the fourth level.
    if (gameplay != nullptr && gameplay->GetLevelNumber() == 3) Show(tutorArrow, true);
}

void Insect::Update() {
    // Cancels the turning inherited from the fruit, so the picture stays upright.
    if (engine::Node* look = insectAnimation.Get()) look->SetRotation(0);
}

float Insect::HowIsPointIn(engine::Vec3 point) const {
    if (eaten) return std::numeric_limits<float>::infinity();
    const float reach = std::fabs(Owner().GetLossyScale().x) * 0.2f;
    if (reach <= 0) return std::numeric_limits<float>::infinity();
    return engine::Vec2::Distance(Owner().GetPosition().XY(), point.XY()) / reach;
}

void Insect::WasEaten() {
    if (eaten) return;
    eaten = true;
    PlayParticles(pshik);
    PlaySound(chvak);
    StopSound(buzz);
    Show(insectAnimation, false);
    Show(tutorArrow, false);
}

void Fire::OnEnable() { StartSequence(StartFlames()); }

engine::Task Fire::StartFlames() {
    co_await engine::NextFrame{}; // the flames below wake after this object
    std::vector<engine::SkeletonPlayer*> flames;
    GetNode()->GetComponentsInChildren(flames);
    for (engine::SkeletonPlayer* flame : flames) {
        if (flame->GetNode() == GetNode()) continue; // "among its descendants"
        const engine::Ref<engine::SkeletonPlayer> ref(flame);
        RestartSkeleton(ref);
        engine::TrackEntry entry = PlayAnimation(ref, 0, "animation", true);
        entry.SetTrackTime(engine::Random::Range(0.0f, 1.0f));
        flame->UpdateNow();
    }
}

} // namespace game
