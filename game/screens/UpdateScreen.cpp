/*
 * Builds the news card and restarts its signs each time the panel is enabled. Closing goes from
 * the button through the component to Gameplay, which decides what happens to the panel.
 */
#include "game/screens/UpdateScreen.h"

#include "engine/core/Node.h"
#include "game/level/Gameplay.h"
#include "game/screens/StartScreen.h"

namespace game {

void UpdateScreen::OnEnable() {
    for (const auto& ref : signs) {
        engine::SkeletonPlayer* sign = ref.Get();
        // A sign that no longer exists is passed over, so the rest still play.
        if (sign == nullptr) continue;
        sign->Reinitialise();
        // The entrance plays once, then the queued idle loops.
        sign->SetAnimation(0, "appear", false);
        sign->AddAnimation(0, "idle", true);
    }
}

void UpdateScreen::Close() {
    if (Gameplay* gameplay = Gameplay::Instance()) gameplay->CloseUpdate();
}

void BuildUpdateScreen(Gameplay& gameplay) {
    using engine::Node;
    Node* panel = gameplay.updateScreen.Get();
    if (panel == nullptr) return;
    menu::FullScreen(*panel);
    menu::Cover(*panel, 0.7f);
    auto* screen = panel->AddComponent<UpdateScreen>();
    Node* card = menu::Ui(*panel, "Card", {0.5f, 0.5f}, {0, 40}, {620, 640});
    menu::Image(*card, "panels/card");
    menu::Text(*menu::Ui(*card, "Title", {0.5f, 1}, {0, -80}, {560, 80}), "WHAT'S NEW", 56);
    auto* news = menu::Text(*menu::Ui(*card, "News", {0.5f, 0.5f}, {0, 0}, {540, 300}),
                            "NEW BIRDS, NEW FRUITS AND TWO ENDLESS MODES!", 40);
    news->wrap = true;
    Node* close = menu::Ui(*panel, "Close", {0.5f, 0.5f}, {0, -380}, {120, 120});
    menu::Image(*close, "buttons/close");
    // The handler holds a weak reference, so a press after the component is gone does nothing.
    const engine::Ref<UpdateScreen> self(screen);
    menu::Press(*close, [self] {
        if (UpdateScreen* s = self.Get()) s->Close();
    });
}

} // namespace game
