/*
 * Creates the sound sources of the level's objects and stores references to them in the owners'
 * fields. Each function builds a short-lived SoundShelf, which makes a node named Sounds for the
 * owner, and each call on the shelf adds one more source to that node. Running a function again
 * for the same owner would make a second node and point the fields at its sources.
 */
#include "game/level/Sounds.h"

#include "engine/core/World.h"
#include "engine/scene/SoundSource.h"
#include "game/level/GamePassed.h"
#include "game/level/Gameplay.h"
#include "game/level/Hen.h"
#include "game/level/Hud.h"
#include "game/level/Insect.h"
#include "game/level/Seed.h"

namespace game {
namespace {
// One object holds all the sounds of its owner; each sound is its own source, so they overlap.
class SoundShelf {
public:
    explicit SoundShelf(engine::Node& owner) : node(engine::World::Current().CreateNode("Sounds", &owner)) {}

    // With the defaults a clip plays once per Play at volume 1; lasting sounds such as the buzz
    // ask for the loop.
    SoundRef operator()(const char* clip, bool loop = false, float volume = 1) {
        auto* source = node->AddComponent<engine::SoundSource>();
        source->clip = clip;
        source->loop = loop;
        source->volume = volume;
        return source;
    }

private:
    // Not owned: the world keeps the node and its sources after the shelf is gone.
    engine::Node* node;
};
} // namespace

void SeedSounds(Seed& seed) {
    SoundShelf sound(seed.Owner());
    seed.chvak = sound("crunch");
    seed.boom = sound("boom");
    seed.laserSound = sound("laser");
    seed.wormChvak = sound("eat2");
    seed.wormHelloSounds = {sound("worm_hello"), sound("worm_hello_gold")};
}

void InsectSounds(Insect& insect) {
    SoundShelf sound(insect.Owner());
    insect.chvak = sound("crunch");
    insect.buzz = sound("buzz", true, 0.6f);
}

void HenSounds(Hen& hen, StepSpawner& steps) {
    SoundShelf sound(hen.Owner());
    hen.AK47Sound = sound("shot_rifle");
    hen.glockSound = sound("shot_pistol");
    hen.shotgunSound = sound("shot_shotgun");
    hen.coughSounds = {sound("cough1"), sound("cough2")};
    hen.failSound = sound("fail");
    // The spawner gets the reference, but the source sits on the hen's node.
    steps.stepSound = sound("footstep1", false, 0.5f);
}

void GameplaySounds(Gameplay& gameplay) {
    SoundShelf sound(gameplay.Owner());
    // Seeds use the clip eat2 too, through a source of their own, so stopping one leaves the other
    // playing.
    gameplay.eatSounds = {sound("eat1"), sound("eat2"), sound("eat3")};
    gameplay.colorSwitchSound = sound("color_loop", true);
    gameplay.wood = sound("peck");
    gameplay.finalExplosionSound = sound("win");
    gameplay.ufoStartSound = sound("saucer_start");
    gameplay.ufoAttackSound = sound("saucer_attack");
    gameplay.ufoIdleSound = sound("saucer_idle", true);
    gameplay.freezeSound = sound("freeze");
}

void HudSounds(Hud& hud) {
    SoundShelf sound(hud.Owner());
    hud.tutorialSoundGood = sound("tutorial_good");
    hud.tutorialSoundBad = sound("tutorial_bad");
    hud.click = sound("click");
    hud.error = sound("error");
}

void GamePassedSounds(GamePassed& screen) { screen.click = SoundShelf(screen.Owner())("click"); }

} // namespace game
