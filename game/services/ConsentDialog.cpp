/*
 * A privacy dialog with one on/off choice, built hidden and reused for each question. Open resets
 * it and shows it; Save or Close records how it ended in outcome and hides it. The dialog calls
 * nobody back, so its owner reads outcome and toggleOn afterwards. Input counts only while outcome
 * is Open, which means the first of Save and Close decides.
 */
#include "game/services/ConsentDialog.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "game/screens/MenuKit.h"
#include "game/services/ServiceSettings.h"

namespace game {
namespace {
using engine::Node;

constexpr int kDialogOrder = 1100; // over the video spot and every panel

// Splits a 0xRRGGBB number into its bytes, each cast keeping the lowest eight bits: 0x55445E gives
// red 0x55, green 0x44 and blue 0x5E.
engine::Color Hex(uint32_t rgb) { return engine::Color::FromBytes(uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb)); }

// Dark text on the light card, as the game's cards have it.
engine::TextRenderer* CardText(Node& node, const std::string& text, float size, uint32_t colour) {
    engine::TextRenderer* label = menu::Text(node, text, size);
    label->effect = engine::TextEffect::None;
    label->color = Hex(colour);
    return label;
}
} // namespace

// Each opening starts with the toggle on, whatever was chosen last time. The state and the label
// are set before the node is activated, so the old choice is not shown first.
void ConsentDialog::Open() {
    outcome = Outcome::Open;
    toggleOn = true;
    ShowToggle();
    Owner().SetActive(true);
}

void ConsentDialog::Toggle() {
    if (outcome != Outcome::Open) return;
    toggleOn = !toggleOn;
    ShowToggle();
}

// toggleOn is left as it stands and holds the saved answer.
void ConsentDialog::Save() {
    if (outcome != Outcome::Open) return;
    outcome = Outcome::Saved;
    Owner().SetActive(false);
}

// toggleOn keeps its last value here too, so outcome is what tells a dismissed dialog from a saved
// one.
void ConsentDialog::Close() {
    if (outcome != Outcome::Open) return;
    outcome = Outcome::Closed;
    Owner().SetActive(false);
}

// Brings picture and label in line with toggleOn; whoever changes that flag has to call this as
// well.
void ConsentDialog::ShowToggle() {
    if (engine::UiImage* back = toggleBack.Get()) back->region = toggleOn ? "services/toggle_on" : "services/toggle_off";
    if (engine::TextRenderer* label = toggleLabel.Get()) label->text = toggleOn ? "ON" : "OFF";
}

ConsentDialog* ConsentDialog::Build(Node& host, const std::string& sectionId, const std::string& title,
                                    const std::string& text) {
    engine::World& world = engine::World::Current();
    Node* root = world.CreateNode("ConsentDialog", &host);
    root->SetActive(false); // hidden until asked for
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->matchWidthOrHeight = 1;
    canvas->sortingOrder = kDialogOrder;
    auto* dialog = root->AddComponent<ConsentDialog>();
    dialog->sectionId = sectionId;
    Node* screen = menu::FullScreen(*world.CreateNode("Screen", root));
    menu::Cover(*screen, 0.65f);
    const engine::Ref<ConsentDialog> self(dialog);
    // Turns a member function into a press handler. The handler copies the weak reference and the
    // member pointer, so it stays valid after Build returns and does nothing once the dialog is
    // gone.
    auto on = [self](void (ConsentDialog::*action)()) {
        return [self, action] {
            if (ConsentDialog* d = self.Get()) (d->*action)();
        };
    };

    Node* card = menu::Ui(*screen, "Card", {0.5f, 0.5f}, {0, 0}, {660, 880});
    menu::Image(*card, "panels/card");
    menu::Text(*menu::Ui(*card, "Heading", {0.5f, 1}, {0, -120}, {560, 80}), "Your privacy", 60);
    Node* intro = menu::Ui(*card, "Intro", {0.5f, 1}, {0, -290}, {560, 90});
    CardText(*intro, "We show videos only when you choose to watch one. Tell us how they may be chosen for you.", 27,
             0x55445E)
        ->wrap = true;

    // The section: its title and toggle on one row, its text below.
    Node* section = menu::Ui(*card, "Section", {0.5f, 0.5f}, {0, -30}, {580, 290});
    menu::Image(*section, nullptr, engine::Color(1, 1, 1, 0.55f));
    CardText(*menu::Ui(*section, "Title", {0, 1}, {200, -50}, {380, 60}), title, 36, 0x3A2E42)->hAlign =
        engine::HAlign::Left;
    Node* toggle = menu::Ui(*section, "Toggle", {1, 1}, {-85, -50}, {130, 70});
    // Picture and label are made in the "on" state, the same one Open sets.
    dialog->toggleBack = menu::Image(*toggle, "services/toggle_on");
    dialog->toggleLabel = CardText(*menu::Ui(*toggle, "State", {0.5f, 0.5f}, {0, -56}, {130, 36}), "ON", 24, 0x55445E);
    menu::Press(*toggle, on(&ConsentDialog::Toggle));
    dialog->toggle = toggle;
    Node* body = menu::Ui(*section, "Text", {0.5f, 0}, {0, 100}, {540, 170});
    CardText(*body, text, 27, 0x55445E)->wrap = true;

    Node* link = menu::Ui(*card, "PrivacyPolicy", {0.5f, 0}, {0, 230}, {360, 56});
    CardText(*link, "Privacy policy", 32, 0x2A84D0);
    // Needs no dialog state and leaves outcome alone, so the question is still open when the
    // player comes back from the policy.
    menu::Press(*link, [] { OpenPrivacyPolicy(); });
    dialog->privacyLink = link;

    Node* save = menu::Ui(*card, "Save", {0.5f, 0}, {0, 130}, {300, 100});
    menu::Image(*save, "services/button_green");
    menu::Text(*menu::Ui(*save, "Label", {0.5f, 0.5f}, {0, 4}, {260, 60}), "SAVE", 46);
    menu::Press(*save, on(&ConsentDialog::Save));
    // The toggle, link and both buttons are also kept on the dialog, so other code can reach them
    // without searching the tree by name.
    dialog->saveButton = save;

    Node* close = menu::Ui(*card, "Close", {1, 1}, {-30, -30}, {90, 90});
    menu::Image(*close, "buttons/close");
    menu::Press(*close, on(&ConsentDialog::Close));
    dialog->closeButton = close;
    return dialog;
}

} // namespace game
