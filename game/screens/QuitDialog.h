#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// Asks the program to end; the runners poll the flag between frames.
void RequestQuit();
bool QuitRequested();
void ClearQuitRequest();

// The quit confirmation over the start screen: yes quits, no just hides it.
class QuitDialog : public engine::Behaviour<QuitDialog> {
public:
    void Show();
    void Yes();
    void No();
    bool IsShown() const;
};

// Fills `panel` (a full-screen node, hidden) with the dialog's card and buttons.
QuitDialog* BuildQuitDialog(engine::Node& panel);

} // namespace game
