#pragma once
#include "engine/core/Component.h"
#include "game/frame/BaseGameManager.h"

namespace game {

// Plays the level music across scenes; the tracks themselves come with the audio layer.
class MusicManager : public engine::Behaviour<MusicManager>, public BaseGameManager<MusicManager> {
public:
    static constexpr const char* className = "MusicManager";

    void SetPitch(float value) { pitch = value; }
    float GetPitch() const { return pitch; }
    // Picks the fog track or the normal one; the same track keeps playing without a restart.
    void LevelStarted(bool fog);
    bool IsFogTrackWanted() const { return fogTrack; }
    int TrackStarts() const { return trackStarts; }

private:
    float pitch = 1;
    bool fogTrack = false;
    bool anyTrack = false;
    int trackStarts = 0;
};

} // namespace game
