#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "game/frame/BaseGameManager.h"
#include "game/frame/RestartType.h"

namespace game {

// The coin purse and the one way to switch scenes after launch.
class MainManager : public engine::Behaviour<MainManager>, public BaseGameManager<MainManager> {
public:
    static constexpr const char* className = "MainManager";

    int32_t coins = 0;

    void Awake() override;

    int32_t GetCoins() const { return coins; }
    void CoinsEarned(int32_t earned);
    void CoinsSpent(int32_t spent);
    void Restart(RestartType restartType);
    static RestartType GetCurrentRestartType(); // read once: the next call gives RT_None
    static RestartType PeekRestartType() { return currentRestartType; }

private:
    static inline RestartType currentRestartType = RestartType::RT_None;
};

} // namespace game
