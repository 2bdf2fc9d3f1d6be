/*
 * Keeps the score and combo labels current and passes taps on to Feeding. The score is polled
 * every frame, the combo is pushed in through Combo, and both act just on a change. LabelPop
 * scales a label from its animator's play count.
 */
#include "game/modes/FeedingHud.h"

#include <algorithm>
#include <string>

#include "game/modes/Feeding.h"

namespace game {

void FeedingHud::Update() {
    const Feeding* feeding = Feeding::Instance();
    if (feeding == nullptr || feeding->GetScore() == currentScore) return;
    currentScore = feeding->GetScore();
    if (engine::TextRenderer* text = scoreText.Get()) text->text = std::to_string(currentScore);
    if (StateAnimator* a = scoreAnimator.Get()) a->Play("Base Layer.FeedScoreAdded");
}

void FeedingHud::OnPointerDown(const engine::PointerEventData&) { Shoot(); }

void FeedingHud::Shoot() {
    if (Feeding* feeding = Feeding::Instance()) feeding->Shoot();
}

// The state name stops at 8 while the label keeps the real count: level 11 plays Combo8 and reads
// COMBO 11.
void FeedingHud::Combo(int32_t level) {
    if (level == currentComboLevel) return;
    if (StateAnimator* a = comboAnimator.Get()) a->Play("Base Layer.Combo" + std::to_string(std::clamp(level, 0, 8)));
    if (engine::TextRenderer* text = combo.Get()) {
        text->text = "COMBO " + std::to_string(level);
        // No combo, no label: the state "Combo0" shows it gone.
        text->GetNode()->SetActive(level > 0);
    }
    currentComboLevel = level;
}

void LabelPop::Update() {
    const StateAnimator* a = animator.Get();
    if (a == nullptr) return;
    constexpr float length = 0.3f;
    // A new play restarts the pop at full strength, whatever stateTime says.
    const float t = a->plays > seenPlays ? 0 : a->stateTime;
    seenPlays = a->plays;
    // With strength 0.35 the scale starts at 1.35 and is 1.0875 at 0.15 s.
    const float s = t < length ? 1 + strength * (1 - t / length) * (1 - t / length) : 1;
    Owner().localScale = {s, s, 1};
}

} // namespace game
