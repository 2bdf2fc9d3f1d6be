#pragma once
#include "game/services/VideoProvider.h"

namespace game {

// No video is ever ready; a show asked anyway fails.
class NeverReadyVideos : public VideoProvider {
public:
    void ValidateIntegration() override;
    void Init(const std::string&) override {}
    void SetConsent(bool) override {}
    bool IsAvailable() const override { return false; }
    void Load() override {}
    void Show() override {
        if (onShowFailed) onShowFailed();
    }
    void SetPaused(bool) override {}
    void Tick(float) override {}
};

// Says a video is ready and fails every show: the callers' failure paths, on purpose.
class FailingVideos final : public NeverReadyVideos {
public:
    void ValidateIntegration() override;
    bool IsAvailable() const override { return true; }
};

} // namespace game
