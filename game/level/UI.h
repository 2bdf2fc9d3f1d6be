#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/frame/BaseGameManager.h"

namespace game {

// Fits the canvas and its margins to the screen: tall phones get room for their notches.
class UI : public engine::Behaviour<UI>, public BaseSceneManager<UI> {
public:
    engine::Ref<engine::Node> uiMargins; // a stretched rectangle of the canvas

    void Awake() override { UpdateMargins(); }
    void UpdateMargins();
};

} // namespace game
