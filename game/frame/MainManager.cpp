/*
 * Holds the coin count and carries the restart type over a scene switch. Each change of coins is
 * stored and saved at once, so Awake can pick the count up on the next run.
 */
#include "game/frame/MainManager.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/frame/GameStore.h"
#include "game/frame/MusicManager.h"
#include "game/level/MoneyBar.h"

namespace game {

void MainManager::Awake() { coins = Store().HasKey("coins") ? Store().GetInt("coins") : 0; }

void MainManager::CoinsEarned(int32_t earned) {
    if (earned <= 0) return;
    if (MoneyBar* bar = MoneyBar::Instance()) {
        // Only these amounts have an animation; 4 coins, say, are added without one.
        switch (earned) {
        case 1: bar->PlusOne(); break;
        case 3: bar->PlusThree(); break;
        case 5: bar->PlusFive(); break;
        case 10: bar->PlusTen(); break;
        default: break;
        }
    }
    // Wraps like the plain 32-bit counter it is, without undefined behaviour.
    coins = int32_t(uint32_t(coins) + uint32_t(earned));
    Store().SetInt("coins", coins);
    Store().Save();
}

void MainManager::CoinsSpent(int32_t spent) {
    coins = int32_t(uint32_t(coins) - uint32_t(spent));
    Store().SetInt("coins", coins);
    Store().Save();
}

void MainManager::Restart(RestartType restartType) {
    // A slowed game would otherwise stay slow: time scale and music outlive the scene.
    engine::Time::SetTimeScale(1);
    if (MusicManager* music = MusicManager::GetInstance()) music->SetPitch(1);
    // Set before the load so that the new scene can read it.
    currentRestartType = restartType;
    engine::World::Current().LoadScene(SceneForRestart(restartType));
}

RestartType MainManager::GetCurrentRestartType() {
    const RestartType type = currentRestartType;
    currentRestartType = RestartType::RT_None;
    return type;
}

} // namespace game
