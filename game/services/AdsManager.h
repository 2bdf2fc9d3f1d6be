#pragma once
#include "engine/core/Component.h"
#include "game/frame/BaseGameManager.h"

namespace game {

// Rewarded videos. Until a video provider is installed, no video is ever ready.
class AdsManager : public engine::Behaviour<AdsManager>, public BaseGameManager<AdsManager> {
public:
    static constexpr const char* className = "AdsManager";

    bool isVideoReady = false;
};

} // namespace game
