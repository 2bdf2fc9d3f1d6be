#pragma once
#include "engine/core/Component.h"
#include "game/frame/BaseGameManager.h"

namespace game {

// Sign-in, play time and the daily-bonus clock. Made at launch; the services arrive later.
class OnlineManager : public engine::Behaviour<OnlineManager>, public BaseGameManager<OnlineManager> {
public:
    static constexpr const char* className = "OnlineManager";
};

} // namespace game
