#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/SoundSource.h"
#include "game/frame/BaseGameManager.h"

namespace game {

// Plays the level music across scenes: one of two looping tracks, the darker one on fog levels.
class MusicManager : public engine::Behaviour<MusicManager>, public BaseGameManager<MusicManager> {
public:
    static constexpr const char* className = "MusicManager";

    engine::Ref<engine::SoundSource> music;    // the normal track
    engine::Ref<engine::SoundSource> fogmusic; // the fog-level track

    void SetPitch(float value);
    float GetPitch() const { return pitch; }
    // Picks the fog track or the normal one; the same track keeps playing without a restart.
    void LevelStarted(bool fog);
    bool IsFogTrackWanted() const { return fogmusic && fogmusic->GetNode()->IsActiveSelf(); }

    // The manager's template: the two tracks as hidden children.
    static void BuildTemplate(engine::Node& root);

private:
    float pitch = 1;
};

} // namespace game
