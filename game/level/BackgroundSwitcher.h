#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/frame/BaseGameManager.h"

namespace game {

// Shows the background that goes with the fruit, or the fog.
class BackgroundSwitcher : public engine::Behaviour<BackgroundSwitcher>, public BaseSceneManager<BackgroundSwitcher> {
public:
    std::vector<engine::Ref<engine::Node>> backgrounds; // by fruit type
    std::vector<engine::Ref<engine::Node>> feedingBackgrounds;
    engine::Ref<engine::Node> fog;

    void Awake() override;
    void SetBackground(int32_t fruit, bool isFog);
    void SetFeedingLevelBackground(int32_t level);
};

} // namespace game
