#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "game/frame/BaseGameManager.h"

namespace game {

// Rewarded videos. Until a video provider is installed, no video is ever ready.
class AdsManager : public engine::Behaviour<AdsManager>, public BaseGameManager<AdsManager> {
public:
    static constexpr const char* className = "AdsManager";

    bool isVideoReady = false;

    // Shows a rewarded video; the callback hears whether it was watched to the end. With no
    // provider installed the answer is no, at once.
    void ShowVideo(std::function<void(bool)> onResult) {
        if (onResult) onResult(false);
    }
};

} // namespace game
