/*
 * Places the camera each frame at its resting position plus an offset worked out from the
 * animator's state and time. Start records that position, so it must run before the first
 * LateUpdate. A push moves the camera itself and disables the animator meanwhile. Reduced motion
 * drops the shake and the push but keeps the lift.
 */
#include "game/level/CameraBehavior.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/task/Wait.h"
#include "game/frame/GameSettings.h"
#include "game/level/Parts.h"

namespace game {
namespace {
bool TallScreen() {
    const int width = engine::Input::ScreenWidth();
    return width > 0 && float(engine::Input::ScreenHeight()) / float(width) > 2;
}

float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}
} // namespace

void CameraBehavior::Start() {
    engine::SceneCamera* view = camera.Get();
    if (view == nullptr) return;
    if (TallScreen()) view->orthographicSize = tallOrthographicSize;
    restPosition = view->GetNode()->GetPosition();
}

void CameraBehavior::Play(const char* state) {
    if (StateAnimator* a = animator.Get()) a->Play(state);
}

engine::Vec3 CameraBehavior::StateOffset() const {
    const StateAnimator* a = animator.Get();
    if (a == nullptr) return {};
    const float t = a->stateTime;
    if (a->state == "Base Layer.CameraShake") {
        constexpr float length = 0.35f;
        if (GameSettings::ReducedMotion()) return {};
        if (t >= length) return {};
        const float fall = 1 - t / length;
        // The swing fades linearly: halfway, at 0.175 s, its limits are 0.06 across and 0.04 up.
        return {std::sin(t * 70) * 0.12f * fall, std::cos(t * 55) * 0.08f * fall, 0};
    }
    // Smooth clamps its input, so the view stays fully raised after 0.4 s for as long as the state
    // lasts.
    if (a->state == "Base Layer.Up") return {0, liftHeight * Smooth(t / 0.4f), 0};
    if (a->state == "Base Layer.Down") return {0, liftHeight * (1 - Smooth(t / 0.4f)), 0};
    return {};
}

void CameraBehavior::LateUpdate() {
    engine::Node* node = camera ? camera->GetNode() : nullptr;
    const StateAnimator* a = animator.Get();
    if (node == nullptr || a == nullptr || !a->IsEnabled()) return;
    node->SetPosition(restPosition + StateOffset());
}

void CameraBehavior::Push(float angle) {
    if (!GameSettings::ReducedMotion()) StartSequence(PushSequence(angle));
}

engine::Task CameraBehavior::PushSequence(float angle) {
    // LateUpdate skips a disabled animator; otherwise it would overwrite the push in the same
    // frame.
    if (StateAnimator* a = animator.Get()) a->SetEnabled(false);
    const engine::Ref<engine::Node> node = camera ? camera->GetNode() : nullptr;
    const engine::Vec3 start = node ? node->GetPosition() : engine::Vec3{};
    const float radians = angle * engine::kDegToRad;
    const engine::Vec3 along{std::cos(radians), std::sin(radians), 0};
    float elapsed = 0;
    while (elapsed < pushLength) {
        elapsed = std::min(elapsed + engine::Time::DeltaTime(), pushLength);
        // Two full swings fit in 0.2 s, and the last factor reaches zero at the end, which brings
        // the camera back to `start`.
        const float swing = 0.5f * std::sin(2 * engine::kPi * elapsed / 0.1f) * (1 - elapsed / pushLength);
        if (node) node->SetPosition(start + along * swing);
        co_await engine::NextFrame{};
    }
    if (StateAnimator* a = animator.Get()) a->SetEnabled(true);
}

void CameraBehavior::SetFogEnabled(bool isOn) { Show(fog, isOn); }

} // namespace game
