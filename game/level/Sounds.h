#pragma once

namespace game {

class GamePassed;
class Gameplay;
class Hen;
class Hud;
class Insect;
class Seed;
class StepSpawner;

// Gives the level's objects their sound sources (content/sounds/NAME.json).
void SeedSounds(Seed& seed);
void InsectSounds(Insect& insect);
void HenSounds(Hen& hen, StepSpawner& steps);
void GameplaySounds(Gameplay& gameplay);
void HudSounds(Hud& hud);
void GamePassedSounds(GamePassed& screen);

} // namespace game
