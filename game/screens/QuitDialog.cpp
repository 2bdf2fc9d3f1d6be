/*
 * Opens a quit confirmation on the shared dialog layer and turns a "YES" into a flag. Nothing here
 * ends the program: the flag stays set until ClearQuitRequest.
 */
#include "game/screens/QuitDialog.h"

#include "engine/core/Node.h"
#include "game/screens/DialogLayer.h"

namespace game {
namespace {
bool quitRequested = false;
constexpr const char* quitMessage = "Quit game?";

// The layer is shared with other dialogs, so this one is told apart by its message. Show uses that
// to avoid opening a second copy, and No to avoid dismissing somebody else's dialog.
bool IsQuitDialog(const DialogLayer::Dialog* dialog) { return dialog != nullptr && dialog->message == quitMessage; }
} // namespace

void RequestQuit() { quitRequested = true; }
bool QuitRequested() { return quitRequested; }
void ClearQuitRequest() { quitRequested = false; }

void QuitDialog::Show() {
    DialogLayer* dialogs = DialogLayer::Instance();
    if (dialogs == nullptr || IsShown()) return;
    DialogLayer::Dialog dialog;
    dialog.title = "Gribblet";
    dialog.message = quitMessage;
    dialog.choices = {{"YES", [] { RequestQuit(); }}};
    dialogs->Open(std::move(dialog));
}

void QuitDialog::Yes() { RequestQuit(); }

void QuitDialog::No() {
    DialogLayer* dialogs = DialogLayer::Instance();
    if (dialogs != nullptr && IsQuitDialog(dialogs->Current())) dialogs->Dismiss();
}

bool QuitDialog::IsShown() const {
    const DialogLayer* dialogs = DialogLayer::Instance();
    return dialogs != nullptr && IsQuitDialog(dialogs->Current());
}

QuitDialog* BuildQuitDialog(engine::Node& holder) { return holder.AddComponent<QuitDialog>(); }

} // namespace game
