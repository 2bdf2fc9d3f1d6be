/*
 * Copies the purse into the coin text when the amount changes, and plays the bar's state and the
 * coins' skeleton together for a payout.
 */
#include "game/level/MoneyBar.h"

#include "game/frame/MainManager.h"
#include "game/level/Parts.h"

namespace game {

void MoneyBar::Update() {
    engine::TextRenderer* text = coins.Get();
    if (text == nullptr) return;
    const MainManager* main = MainManager::GetInstance();
    const int32_t purse = main != nullptr ? main->GetCoins() : 0;
    // shownCoins starts at 0, so the empty-text test is what gets a first purse of 0 written.
    if (shownCoins == purse && !text->text.empty()) return; // no new string every frame
    shownCoins = purse;
    text->text = std::to_string(purse);
}

void MoneyBar::SetTextColor(engine::Color c) {
    if (engine::TextRenderer* text = coins.Get()) text->color = c;
}

void MoneyBar::Flourish(const char* name, const char* state) {
    lastFlourish = name;
    if (StateAnimator* a = animator.Get()) a->Play(state);
    PlayAnimation(flourish, 0, name, false); // the rig names its flourishes PlusOne ... PlusTen
}

} // namespace game
