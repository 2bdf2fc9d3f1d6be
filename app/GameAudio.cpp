/*
 * Loads the sound bank, makes each effect up front, and lends device and bank to SoundSource.
 */
#include "app/GameAudio.h"

#include "engine/scene/Content.h"
#include "engine/scene/SoundSource.h"

namespace app {

GameAudio::GameAudio() {
    bank.LoadSounds(engine::Content::Path("sounds"));
    bank.LoadMusic(engine::Content::Path("music"));
    for (const std::string& name : bank.SoundNames()) bank.Sound(name);
    engine::SoundSource::Install(&device, &bank);
}

// Members are destroyed after this body, so SoundSource lets go of them first.
GameAudio::~GameAudio() { engine::SoundSource::Install(nullptr, nullptr); }

void GameAudio::SetPaused(bool paused) {
    if (paused) {
        device.PauseAll();
    } else {
        device.ResumeAll();
    }
}

} // namespace app
