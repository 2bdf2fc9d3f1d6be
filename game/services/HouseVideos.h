#pragma once
#include <random>

#include "engine/core/Ref.h"
#include "game/services/VideoProvider.h"
#include "game/services/VideoSpot.h"

namespace game {

// Our own spots for the game's modes and birds: ready 1 to 2 s after a load, shown as a
// 5-second full-screen card. They are the same for every player, so consent changes nothing
// but the log.
class HouseVideos final : public VideoProvider {
public:
    explicit HouseVideos(engine::Node& host) : host(&host) {}
    ~HouseVideos() override;
    HouseVideos(const HouseVideos&) = delete;
    HouseVideos& operator=(const HouseVideos&) = delete;

    void ValidateIntegration() override;
    void Init(const std::string& appKey) override;
    void SetConsent(bool given) override;
    bool IsAvailable() const override { return loaded; }
    void Load() override;
    void Show() override;
    void SetPaused(bool value) override { paused = value; }
    void Tick(float seconds) override;

    VideoSpot* Spot() const { return spot.Get(); }
    bool IsShowing() const { return spot && spot->IsPlaying(); }

private:
    SpotCard NextCard();

    engine::Ref<engine::Node> host;
    engine::Ref<VideoSpot> spot;
    std::mt19937 random{20261222u}; // our own: the game's generator stays as the levels left it
    float loadLeft = 0;
    bool loading = false, loaded = false, paused = false;
    int shown = 0;
};

} // namespace game
