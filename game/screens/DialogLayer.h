#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/TextRenderer.h"
#include "game/frame/BaseGameManager.h"
#include "game/level/Sound.h"

namespace game {

// Small modal dialogs over every panel of the level scene: a title, a message and a few
// buttons. A tap outside the card or the back key dismisses the dialog. A dialog asked for
// while another is up waits its turn.
class DialogLayer : public engine::Behaviour<DialogLayer>, public BaseSceneManager<DialogLayer> {
public:
    static constexpr size_t maxButtons = 3;

    struct Choice {
        std::string label;
        std::function<void()> action;
    };
    struct Dialog {
        std::string title, message;
        std::vector<Choice> choices; // at most maxButtons
        std::function<void()> onDismiss;
    };

    engine::Ref<engine::Node> cover, card;
    engine::Ref<engine::TextRenderer> title, message;
    std::vector<engine::Ref<engine::Node>> buttons;
    std::vector<engine::Ref<engine::TextRenderer>> labels;
    SoundRef click;

    void Open(Dialog dialog);
    bool IsOpen() const { return !queue.empty(); }
    // The dialog on screen, or none.
    const Dialog* Current() const { return queue.empty() ? nullptr : &queue.front(); }
    void Choose(size_t index);
    void Dismiss();
    // Whether the back key of this frame belongs to a dialog (one is up, or it just closed one),
    // so the panel below must not act on it too.
    bool OwnsBackKey() const;

    void Update() override;

private:
    // Takes the dialog off the screen; the next one in line comes up.
    Dialog Close();
    void ShowFront();
    std::deque<Dialog> queue;
    uint64_t closedByBackFrame = ~uint64_t(0);
};

// Makes the layer's cover, card and buttons on `layer` (a full-screen node over the panels).
DialogLayer* BuildDialogLayer(engine::Node& layer);

} // namespace game
