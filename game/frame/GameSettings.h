#pragma once
#include "engine/core/Component.h"

namespace game {

// The settings screen. The sound and music switches come with the audio layer.
class GameSettings : public engine::Behaviour<GameSettings> {
public:
    // Deletes every stored key and saves: the next start is a fresh install.
    static void ResetProgress();
};

} // namespace game
