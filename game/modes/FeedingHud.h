#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/TextRenderer.h"
#include "engine/ui/PointerHandlers.h"
#include "game/level/StateAnimator.h"

namespace game {

// The feeding mode's HUD: the score, the combo, and the fire button, which is the whole screen
// under them (a tap anywhere fires, as soon as the finger touches).
class FeedingHud : public engine::Behaviour<FeedingHud>, public engine::PointerDownHandler {
public:
    engine::Ref<engine::TextRenderer> scoreText;
    engine::Ref<StateAnimator> scoreAnimator;
    engine::Ref<engine::TextRenderer> combo;
    engine::Ref<StateAnimator> comboAnimator;
    int32_t currentComboLevel = 0;
    int32_t currentScore = 0;

    void Update() override;
    void OnPointerDown(const engine::PointerEventData& event) override;

    void Shoot();
    void Combo(int32_t level);
};

// Makes a label pop whenever its animator plays a state.
class LabelPop : public engine::Behaviour<LabelPop> {
public:
    engine::Ref<StateAnimator> animator;
    float strength = 0.35f;

    void Update() override;

private:
    int seenPlays = 0;
};

} // namespace game
