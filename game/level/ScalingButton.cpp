/*
 * Derives the button's scale from how long it has been held: 0.05 s gives 0.95 of the start size.
 */
#include "game/level/ScalingButton.h"

#include "engine/core/Time.h"

namespace game {

// Later scales are computed from this one, so they do not accumulate.
void ScalingButton::Awake() { startScale = GetNode()->localScale; }

void ScalingButton::Update() {
    const float dt = engine::Time::DeltaTime();
    if (pointerDown) {
        downTimer = downTimer < 0.1f ? downTimer + dt : 0.1f;
    } else {
        downTimer = downTimer > 0 ? downTimer - dt : 0;
    }
    GetNode()->localScale = startScale * (1 - downTimer);
}

} // namespace game
