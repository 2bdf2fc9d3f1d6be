#pragma once
#include <functional>
#include <string>

namespace game {

// Where rewarded videos come from. Events arrive on the main thread, from Tick or from the
// provider's own screens; a video closed before its end raises neither event.
class VideoProvider {
public:
    virtual ~VideoProvider() = default;

    virtual void ValidateIntegration() = 0; // a diagnostic line in the log
    virtual void Init(const std::string& appKey) = 0;
    virtual void SetConsent(bool given) = 0;
    virtual bool IsAvailable() const = 0;
    virtual void Load() = 0;
    // Plays a video; without one loaded the show-failed event comes instead.
    virtual void Show() = 0;
    virtual void SetPaused(bool paused) = 0;
    // Real seconds since the last frame.
    virtual void Tick(float seconds) = 0;

    std::function<void()> onRewarded;
    std::function<void()> onShowFailed;
};

} // namespace game
