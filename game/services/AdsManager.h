#pragma once
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "game/frame/BaseGameManager.h"
#include "game/services/VideoProvider.h"

namespace game {

// Rewarded videos. Nothing happens until the consent step calls Init; from then on a poll
// keeps `isVideoReady` in step with the provider once a second. Without a provider (a world
// built without the program's settings) no video is ever shown and the answer is no.
class AdsManager : public engine::Behaviour<AdsManager>, public BaseGameManager<AdsManager> {
public:
    static constexpr const char* className = "AdsManager";

    AdsManager() = default;
    AdsManager(const AdsManager& other);

    std::function<void(bool)> videoCallback;
    bool isVideoReady = false;

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

    // Called by the consent step only, once a launch.
    void Init();
    bool IsInitialised() const { return initialised; }
    bool IsVideoReady() const { return isVideoReady; }
    // The callback hears true when the video was watched to the end, false when it could not
    // be shown; a video closed early calls nothing. A second call before the outcome replaces
    // the first callback.
    void ShowVideo(std::function<void(bool)> onResult);

    // The consent answer for the provider, given before Init.
    void SetConsent(bool given);

    // Replaces the provider (the settings choose it at creation).
    void UseProvider(std::unique_ptr<VideoProvider> provider);
    VideoProvider* Provider() const { return provider.get(); }

private:
    engine::Task ReadinessPoll();
    void Rewarded();
    void ShowFailed();

    std::unique_ptr<VideoProvider> provider;
    bool initialised = false;
};

} // namespace game
