#include "game/screens/Screens.h"

#include "game/frame/GameSettings.h"
#include "game/level/Gameplay.h"
#include "game/screens/DailyBonus.h"
#include "game/screens/DialogLayer.h"
#include "game/screens/FinalScreen.h"
#include "game/screens/LevelScreen.h"
#include "game/screens/Modes.h"
#include "game/screens/Skins.h"
#include "game/screens/StartScreen.h"
#include "game/screens/UpdateScreen.h"

namespace game {

void BuildScreens(engine::World& world, Gameplay& gameplay) {
    // One line per screen builder, in the order the panels stack.
    BuildStartScreen(gameplay);
    BuildGameSettings(gameplay);
    BuildModes(gameplay);
    BuildUpdateScreen(gameplay);
    if (engine::Node* panel = gameplay.levelScreen.Get()) LevelScreen::Build(*panel, gameplay);
    if (engine::Node* panel = gameplay.finalScreen.Get()) FinalScreen::Build(*panel, gameplay);
    BuildDailyBonus(world, gameplay);
    if (engine::Node* panel = gameplay.skins.Get()) Skins::Build(*panel, gameplay);
    // Dialogs go over every panel and the coin bar, under the fade.
    if (engine::Node* fade = gameplay.fade.Get(); fade != nullptr && fade->GetParent() != nullptr) {
        engine::Node* layer = world.CreateNode("Dialogs", fade->GetParent());
        layer->SetSiblingIndex(fade->GetSiblingIndex());
        BuildDialogLayer(*layer);
    }
}

} // namespace game
