/*
 * Shows queued dialogs one at a time on a single card that is reused for all of them. Open appends
 * to the queue, and only the front entry is on screen. Choose and Dismiss both remove it through
 * Close, which fills the card from the next in line before the closed dialog's callback runs.
 * Update turns Escape into Dismiss and records the frame, so that screens updated later leave the
 * key alone.
 */
#include "game/screens/DialogLayer.h"

#include "game/screens/BackKey.h"

#include <string>
#include <utility>

#include "engine/core/Input.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRect.h"
#include "game/level/Parts.h"
#include "game/screens/MenuKit.h"

namespace game {

void DialogLayer::Open(Dialog dialog) {
    // There are only `maxButtons` buttons to show choices on, so any beyond that are cut off.
    if (dialog.choices.size() > maxButtons) dialog.choices.resize(maxButtons);
    queue.push_back(std::move(dialog));
    // Only a dialog that enters an empty queue is shown now; the others come up through Close.
    if (queue.size() == 1) ShowFront();
}

void DialogLayer::ShowFront() {
    const bool open = !queue.empty();
    Show(cover, open);
    Show(card, open);
    if (!open) return;
    const Dialog& d = queue.front();
    if (title) title->text = d.title;
    if (message) message->text = d.message;
    // A one-button question gets a shorter card, so its button is not left far below the text.
    const bool shortCard = d.choices.size() <= 1;
    if (auto* rect = card->GetComponent<engine::UiRect>()) rect->sizeDelta = {600, shortCard ? 480.0f : 750.0f};
    if (auto* image = card->GetComponent<engine::UiImage>()) {
        image->atlas = shortCard ? "shop" : "ui";
        image->region = shortCard ? "dialog/card_short" : "panels/card";
    }
    if (auto* rect = message ? message->GetNode()->GetComponent<engine::UiRect>() : nullptr) {
        rect->anchoredPosition.y = shortCard ? -262.0f : -300.0f;
        rect->sizeDelta.y = shortCard ? 150.0f : 280.0f;
    }
    // Buttons stand in a column from the bottom of the card, the first choice on top.
    const size_t count = d.choices.size();
    for (size_t i = 0; i < buttons.size(); ++i) {
        Show(buttons[i], i < count);
        if (i >= count) continue;
        if (labels[i]) labels[i]->text = d.choices[i].label;
        if (auto* rect = buttons[i]->GetComponent<engine::UiRect>()) {
            // With three choices the buttons stand at 304, 202 and 100. The step of 102 leaves a
            // gap of 6 between buttons 96 high.
            rect->anchoredPosition.y = 100.0f + 102.0f * float(count - 1 - i);
        }
    }
}

// The queue must not be empty; both callers check that. The dialog is moved out before the pop, so
// its callbacks outlive its place in the queue.
DialogLayer::Dialog DialogLayer::Close() {
    Dialog closed = std::move(queue.front());
    queue.pop_front();
    ShowFront();
    return closed;
}

void DialogLayer::Choose(size_t index) {
    if (queue.empty() || index >= queue.front().choices.size()) return;
    PlaySound(click);
    Dialog closed = Close();
    // Runs once the queue is settled, so an action may call Open itself; its dialog goes behind
    // those already waiting. `onDismiss` is not called for a choice.
    if (closed.choices[index].action) closed.choices[index].action();
}

void DialogLayer::Dismiss() {
    if (queue.empty()) return;
    Dialog closed = Close();
    if (closed.onDismiss) closed.onDismiss();
}

// The frame is compared too, because after Dismiss the queue may be empty while a screen updated
// later in that frame still sees Escape pressed.
bool DialogLayer::OwnsBackKey() const { return IsOpen() || closedByBackFrame == engine::Time::FrameCount(); }

void DialogLayer::Update() {
    if (!IsOpen() || !engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    // Both marks are set before Dismiss, so code run from `onDismiss` already finds the key taken.
    closedByBackFrame = engine::Time::FrameCount();
    BackKeyTaken();
    Dismiss();
}

DialogLayer* BuildDialogLayer(engine::Node& layer) {
    using engine::Node;
    menu::FullScreen(layer);
    auto* dialogs = layer.AddComponent<DialogLayer>();
    const engine::Ref<DialogLayer> self(dialogs);
    Node* cover = menu::FullScreen(*menu::Ui(layer, "Cover", {0, 0}, {0, 0}, {0, 0}, false));
    menu::Cover(*cover, 0.6f);
    cover->AddComponent<engine::Button>()->onClick = [self] {
        if (DialogLayer* d = self.Get()) d->Dismiss();
    };
    dialogs->cover = cover;
    // The card is a sibling of the cover, so a tap on it is not a tap outside.
    Node* card = menu::Ui(layer, "Card", {0.5f, 0.5f}, {0, 0}, {600, 750}, false);
    menu::Image(*card, "panels/card");
    card->GetComponent<engine::UiRect>()->raycastTarget = true;
    // It is given no onClick, so a tap on the card itself changes nothing.
    card->AddComponent<engine::Button>();
    dialogs->card = card;
    dialogs->title = menu::Text(*menu::Ui(*card, "Title", {0.5f, 1}, {0, -92}, {520, 90}), "", 56);
    auto* text = menu::Text(*menu::Ui(*card, "Message", {0.5f, 1}, {0, -300}, {480, 280}), "", 38);
    text->wrap = true;
    text->effect = engine::TextEffect::None;
    text->color = engine::Color::FromBytes(0x5A, 0x3E, 0x1E);
    dialogs->message = text;
    // One look for each button: raising `maxButtons` needs another entry here, or the loop reads
    // past the end.
    const char* looks[] = {"dialog/button_green", "dialog/button_blue", "dialog/button_grey"};
    for (size_t i = 0; i < DialogLayer::maxButtons; ++i) {
        Node* button = menu::Ui(*card, ("Button" + std::to_string(i)).c_str(), {0.5f, 0}, {0, 0}, {400, 96});
        menu::Image(*button, looks[i])->atlas = "shop";
        auto* label = menu::Text(*menu::Ui(*button, "Label", {0.5f, 0.5f}, {0, 4}, {380, 80}), "", 40);
        // The index is captured by value and matches the one ShowFront uses for labels, so button
        // i runs choice i.
        menu::Press(*button, [self, i] {
            if (DialogLayer* d = self.Get()) d->Choose(i);
        });
        dialogs->buttons.push_back(button);
        dialogs->labels.push_back(label);
    }
    dialogs->click = menu::Sound(layer, "click");
    return dialogs;
}

} // namespace game
