#include "game/level/Sounds.h"

namespace game {

// The sound sources arrive with the audio layer; until then the objects keep their sound
// handles empty and every sound is skipped.
void SeedSounds(Seed&) {}
void InsectSounds(Insect&) {}
void HenSounds(Hen&, StepSpawner&) {}
void GameplaySounds(Gameplay&) {}
void HudSounds(Hud&) {}

} // namespace game
