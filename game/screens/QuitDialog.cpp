#include "game/screens/QuitDialog.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "game/screens/StartScreen.h"

namespace game {
namespace {
bool quitRequested = false;
}

void RequestQuit() { quitRequested = true; }
bool QuitRequested() { return quitRequested; }
void ClearQuitRequest() { quitRequested = false; }

void QuitDialog::Show() { Owner().SetActive(true); }
void QuitDialog::Yes() { RequestQuit(); }
void QuitDialog::No() { Owner().SetActive(false); }
bool QuitDialog::IsShown() const { return Owner().IsActiveSelf(); }

QuitDialog* BuildQuitDialog(engine::Node& panel) {
    using engine::Node;
    menu::Cover(panel, 0.6f);
    auto* dialog = panel.AddComponent<QuitDialog>();
    Node* card = menu::Ui(panel, "Card", {0.5f, 0.5f}, {0, 0}, {560, 420});
    menu::Image(*card, "panels/card");
    menu::Text(*menu::Ui(*card, "Title", {0.5f, 1}, {0, -70}, {500, 70}), "Gribblet", 52);
    menu::Text(*menu::Ui(*card, "Message", {0.5f, 0.5f}, {0, 20}, {500, 70}), "Quit game?", 44);
    const engine::Ref<QuitDialog> self(dialog);
    Node* yes = menu::Ui(*card, "Yes", {0.5f, 0}, {-110, 80}, {180, 80});
    menu::Text(*yes, "YES", 44);
    menu::Press(*yes, [self] {
        if (QuitDialog* d = self.Get()) d->Yes();
    });
    Node* no = menu::Ui(*card, "No", {0.5f, 0}, {110, 80}, {180, 80});
    menu::Text(*no, "NO", 44);
    menu::Press(*no, [self] {
        if (QuitDialog* d = self.Get()) d->No();
    });
    return dialog;
}

} // namespace game
