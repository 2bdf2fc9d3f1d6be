/*
 * Shows a short text in a box and hides the box again after a countdown run by Update.
 */
#include "game/services/ShareNotice.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "game/screens/MenuKit.h"

namespace game {

// A call while a note is still up replaces its text and restarts the full four seconds.
void ShareNotice::Show(const std::string& text) {
    if (label) label->text = text;
    if (box) box->SetActive(true);
    left = kSeconds;
}

void ShareNotice::Update() {
    // IsShown also checks that box is set, so the lines below may use it directly.
    if (!IsShown()) return;
    // Unscaled time lets the note run out even while game time is slowed or stopped.
    left -= engine::Time::UnscaledDeltaTime();
    // Only the box is hidden; the root stays active for the next Show.
    if (left <= 0) box->SetActive(false);
}

ShareNotice* ShareNotice::Build(engine::World& world) {
    engine::Node* root = world.CreateNode("ShareNotice");
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->matchWidthOrHeight = 1;
    canvas->sortingOrder = 960;
    auto* notice = root->AddComponent<ShareNotice>();
    engine::Node* box = menu::Ui(*root, "Box", {0.5f, 0}, {0, 250}, {680, 150}, false);
    menu::Image(*box, nullptr, engine::Color(0.1f, 0.07f, 0.12f, 0.8f));
    notice->label = menu::Text(*menu::Ui(*box, "Text", {0.5f, 0.5f}, {0, 0}, {640, 130}), "", 28);
    notice->label->wrap = true;
    notice->box = box;
    return notice;
}

} // namespace game
