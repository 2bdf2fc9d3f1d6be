/*
 * Pointer events only set a flag; Update then moves a timer up or down and derives the scale from
 * it, so a quick tap shrinks the button only partly.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vec.h"
#include "engine/ui/PointerHandlers.h"

namespace game {

// A button that shrinks to 90 % while held and grows back as fast.
class ScalingButton : public engine::Behaviour<ScalingButton>,
                      public engine::PointerDownHandler,
                      public engine::PointerUpHandler,
                      public engine::PointerExitHandler {
public:
    engine::Vec3 startScale = engine::Vec3::One();
    bool pointerDown = false;
    // Seconds of shrinking so far, also the fraction taken off the scale.
    float downTimer = 0;

    void Awake() override;
    void Update() override;
    void OnPointerDown(const engine::PointerEventData&) override { pointerDown = true; }
    void OnPointerUp(const engine::PointerEventData&) override { pointerDown = false; }
    // Sliding off the button counts as letting go.
    void OnPointerExit(const engine::PointerEventData&) override { pointerDown = false; }
};

} // namespace game
