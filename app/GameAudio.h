#pragma once
#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoundBank.h"

namespace app {

// The sound device and the synthesised bank for a run with sound, installed for every
// SoundSource. Effects are made at start; music on first use.
class GameAudio {
public:
    GameAudio();
    ~GameAudio();
    GameAudio(const GameAudio&) = delete;
    GameAudio& operator=(const GameAudio&) = delete;

    void SetPaused(bool paused);
    void Update() { device.Update(); }
    engine::AudioDevice& Device() { return device; }

private:
    engine::AudioDevice device;
    engine::SoundBank bank;
};

} // namespace app
