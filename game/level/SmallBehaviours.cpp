/*
 * Small self-contained behaviours that stretch, bob, hold upright or remove their own node.
 */
#include "game/level/SmallBehaviours.h"

#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/core/task/Wait.h"

namespace game {

void FillScaler::Start() {
    constexpr float reference = 0.5625f; // 9:16
    const float a = float(engine::Input::ScreenWidth()) / float(engine::Input::ScreenHeight());
    engine::Vec3& scale = GetNode()->localScale;
    // Only ever enlarges: at 1080 x 2400 the ratio is 0.45, so y grows by 1.25.
    if (a > reference) {
        scale.x *= a / reference;
    } else if (a < reference) {
        scale.y /= a / reference;
    }
}

void YAnimator::Start() { normalPosition = GetNode()->GetPosition(); }

void YAnimator::Update() {
    passedTime += engine::Time::DeltaTime() * speed;
    // Offsets from the start position, so movement applied to the node elsewhere is overwritten.
    GetNode()->SetPosition(normalPosition + engine::Vec3(0, 1, 0) * (yOffset * std::sin(passedTime)));
}

// Repeated each frame to cancel the turning of a parent.
void DoNotRotate::Update() { GetNode()->SetRotation(0); }

void DisappearInSomeTime::Start() { StartSequence(DisappearSequence()); }

engine::Task DisappearInSomeTime::DisappearSequence() {
    co_await engine::WaitSeconds{disappearTime};
    engine::World::Current().Destroy(GetNode());
}

} // namespace game
