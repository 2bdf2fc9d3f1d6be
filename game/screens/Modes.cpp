/*
 * Shows the best score and rank for the two endless modes and starts either one. BuildModes fills
 * the panel once and leaves references to the score and rank texts in the component; each OnEnable
 * then refreshes those texts from the store. Buttons and the back key end in calls on Gameplay,
 * which does the actual closing or restarting.
 */
#include "game/screens/Modes.h"

#include "engine/core/Input.h"
#include "engine/core/Node.h"
#include "game/frame/GameStore.h"
#include "game/level/Gameplay.h"
#include "game/screens/StartScreen.h"
#include "game/screens/BackKey.h"

namespace game {

std::string Modes::RankTitle(const std::vector<int32_t>& thresholds, int32_t score) const {
    std::string title;
    // Stops at the shorter list, so a threshold without a name is ignored. With the feeding
    // thresholds 10, 50, 150, 400 and 1000, a score of 160 passes the first three and ends on
    // "HEN"; a score of 5 passes none.
    for (size_t i = 0; i < thresholds.size() && i < levelNames.size(); ++i) {
        if (thresholds[i] <= score) title = levelNames[i];
    }
    return title;
}

void Modes::OnEnable() {
    const struct {
        const char* key;
        const std::vector<int32_t>& thresholds;
        engine::TextRenderer* score;
        engine::TextRenderer* title;
    } modes[] = {{"feedingScore", feedingLevelValues, feedingScoreText.Get(), feedingLevelText.Get()},
                 {"footballScore", footballLevelValues, footballScoreText.Get(), footballLevelText.Get()}};
    // Either text may be unset, so each is checked separately. A mode never played reads as 0,
    // which lies below both first thresholds and leaves the rank blank.
    for (const auto& m : modes) {
        const int32_t best = Store().GetInt(m.key, 0);
        if (m.score != nullptr) m.score->text = std::to_string(best);
        if (m.title != nullptr) m.title->text = RankTitle(m.thresholds, best);
    }
}

void Modes::Update() {
    if (BackPressed()) CloseModes();
}

void Modes::CloseModes() {
    PlaySound(click);
    if (Gameplay* gameplay = Gameplay::Instance()) gameplay->CloseModes();
}

void Modes::StartFeeding() {
    PlaySound(click);
    if (Gameplay* gameplay = Gameplay::Instance()) gameplay->Restart(RestartType::RT_Feeding);
}

void Modes::StartFootball() {
    PlaySound(click);
    if (Gameplay* gameplay = Gameplay::Instance()) gameplay->Restart(RestartType::RT_Football);
}

namespace {
using engine::Node;

void BuildMode(Node& panel, Modes& modes, const char* name, float y, engine::Ref<engine::TextRenderer>& score,
               engine::Ref<engine::TextRenderer>& title, void (Modes::*start)()) {
    Node* card = menu::Ui(panel, name, {0.5f, 0.5f}, {0, y}, {600, 380});
    menu::Image(*card, "panels/card");
    menu::Text(*menu::Ui(*card, "Name", {0.5f, 1}, {0, -60}, {540, 70}), name, 52);
    score = menu::Text(*menu::Ui(*card, "Best", {0.5f, 0.5f}, {-120, 10}, {260, 70}), "0", 48);
    title = menu::Text(*menu::Ui(*card, "Rank", {0.5f, 0.5f}, {-120, -60}, {300, 60}), "", 36);
    Node* play = menu::Ui(*card, "Start", {0.5f, 0.5f}, {170, -20}, {150, 150});
    menu::Image(*play, "buttons/play");
    // The button keeps a Ref, not the reference it was given, so a tap after the component is gone
    // does nothing.
    const engine::Ref<Modes> self(&modes);
    menu::Press(*play, [self, start] {
        if (Modes* m = self.Get()) (m->*start)();
    });
}
} // namespace

void BuildModes(Gameplay& gameplay) {
    Node* panel = gameplay.modes.Get();
    if (panel == nullptr) return;
    menu::FullScreen(*panel);
    auto* modes = panel->AddComponent<Modes>();
    // Ranks climb with the score; football scores run lower than feeding ones.
    modes->levelNames = {"CHICK", "PULLET", "HEN", "ROOSTER", "EAGLE"};
    modes->feedingLevelValues = {10, 50, 150, 400, 1000};
    modes->footballLevelValues = {5, 20, 50, 100, 200};
    // The two y values are 420 apart and a card is 380 high, which leaves a gap of 40.
    BuildMode(*panel, *modes, "FEEDING", 230, modes->feedingScoreText, modes->feedingLevelText, &Modes::StartFeeding);
    BuildMode(*panel, *modes, "FOOTBALL", -190, modes->footballScoreText, modes->footballLevelText,
              &Modes::StartFootball);
    Node* back = menu::Ui(*panel, "Back", {0, 1}, {80, -80}, {110, 110});
    menu::Image(*back, "buttons/home");
    const engine::Ref<Modes> self(modes);
    menu::Press(*back, [self] {
        if (Modes* m = self.Get()) m->CloseModes();
    });
    modes->click = menu::Sound(*panel, "click");
}

} // namespace game
