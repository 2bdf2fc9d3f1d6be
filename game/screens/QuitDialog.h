#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// Asks the program to end; the runners poll the flag between frames.
void RequestQuit();
bool QuitRequested();
void ClearQuitRequest();

// The quit confirmation over the start screen, on the level scene's dialog layer: "YES" quits,
// a tap outside or the back key just closes it.
class QuitDialog : public engine::Behaviour<QuitDialog> {
public:
    void Show();
    void Yes();
    void No();
    bool IsShown() const;
};

// Puts the confirmation on `holder` (a node of the start screen).
QuitDialog* BuildQuitDialog(engine::Node& holder);

} // namespace game
