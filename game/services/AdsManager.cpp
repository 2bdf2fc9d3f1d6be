/*
 * Stands between the game and a replaceable video provider. Awake picks the provider, Init starts
 * it and the readiness poll, and ShowVideo stores the caller's callback until the provider reports
 * an outcome. There is one callback slot, so only the latest request gets an answer.
 */
#include "game/services/AdsManager.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/task/Wait.h"
#include "game/services/HouseVideos.h"
#include "game/services/OfflineVideos.h"
#include "game/services/ServiceSettings.h"

namespace game {

// A template's copy starts without a provider: the copy made at creation picks its own.
AdsManager::AdsManager(const AdsManager& other)
    : engine::Behaviour<AdsManager>(other), isVideoReady(other.isVideoReady) {}

void AdsManager::Awake() {
    const std::optional<AdsSource> source = ServiceSettings::Current().ads;
    // With no source set the provider stays null, and each later call copes with that.
    if (!source) return;
    switch (*source) {
    case AdsSource::House: UseProvider(std::make_unique<HouseVideos>(Owner())); break;
    case AdsSource::None: UseProvider(std::make_unique<NeverReadyVideos>()); break;
    case AdsSource::Fail: UseProvider(std::make_unique<FailingVideos>()); break;
    }
}

void AdsManager::UseProvider(std::unique_ptr<VideoProvider> next) {
    provider = std::move(next);
    if (!provider) return;
    // The provider's callbacks hold a weak reference, so an outcome arriving after the manager is
    // gone is dropped.
    const engine::Ref<AdsManager> self(this);
    provider->onRewarded = [self] {
        if (AdsManager* ads = self.Get()) ads->Rewarded();
    };
    provider->onShowFailed = [self] {
        if (AdsManager* ads = self.Get()) ads->ShowFailed();
    };
}

void AdsManager::Update() {
    if (provider) provider->Tick(engine::Time::UnscaledDeltaTime());
}

void AdsManager::OnApplicationPause(bool paused) {
    if (provider) provider->SetPaused(paused);
}

void AdsManager::SetConsent(bool given) {
    if (provider) provider->SetConsent(given);
}

void AdsManager::Init() {
    // Without a provider the flag is not raised, so Init can still succeed once UseProvider has
    // supplied one.
    if (initialised || !provider) return;
    initialised = true;
    provider->ValidateIntegration();
    provider->Init(ServiceSettings::Current().appKey);
    if (!provider->IsAvailable()) provider->Load();
    StartSequence(ReadinessPoll());
}

engine::Task AdsManager::ReadinessPoll() {
    for (;;) {
        isVideoReady = provider && provider->IsAvailable();
        // Asks again each second until a video is available, which also retries a failed load. The
        // wait runs on real time, so slowing the game's clock does not slow the poll.
        if (provider && !isVideoReady) provider->Load();
        co_await engine::WaitRealSeconds{1};
    }
}

void AdsManager::ShowVideo(std::function<void(bool)> onResult) {
    // Stored before Show, since a provider may report its outcome from inside that call.
    videoCallback = std::move(onResult);
    if (!provider) {
        ShowFailed();
        return;
    }
    // Readiness drops at once instead of waiting for the poll, which raises it again when another
    // video is available.
    isVideoReady = false;
    provider->Show();
    if (provider && !provider->IsAvailable()) provider->Load();
}

void AdsManager::Rewarded() {
    engine::Log::Info("Rewarded video watched to the end");
    // The callback may ask for the next video: take it out first.
    std::function<void(bool)> callback = std::move(videoCallback);
    videoCallback = nullptr;
    if (callback) callback(true);
}

void AdsManager::ShowFailed() {
    engine::Log::Warning("Rewarded video failed to show");
    std::function<void(bool)> callback = std::move(videoCallback);
    videoCallback = nullptr;
    if (callback) callback(false);
}

} // namespace game
