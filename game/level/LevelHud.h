#pragma once

namespace game {

class Gameplay;

// The HUD's contents on its panel (pause button and menu, revive panel, tutorial card, tap hint,
// stars, power-up bars, banners) and the coin bar's figures.
void BuildLevelHud(Gameplay& gameplay);

} // namespace game
