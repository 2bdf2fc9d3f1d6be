#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/TextRenderer.h"
#include "game/level/LevelSettings.h"

namespace game {

// One level's button in the level select list.
class LevelIcon : public engine::Behaviour<LevelIcon> {
public:
    engine::Ref<engine::Node> activePicture;
    engine::Ref<engine::UiImage> passedPicture;
    engine::Ref<engine::Node> lockedPicture;
    engine::Ref<engine::Node> pictureForVideo;
    engine::Ref<engine::TextRenderer> number;
    engine::Ref<engine::TextRenderer> activeNumber;
    engine::Ref<engine::Node> yellowStars[3];
    engine::Ref<engine::Node> blackStars[3];
    engine::Ref<engine::Node> cloud;
    bool isNext = false;

    // Makes the icon's pictures under `slot` and returns its component.
    static LevelIcon* Build(engine::Node& slot);
    // The tint of a reachable level's fruit picture.
    static engine::Color ColorOf(FruitType type);

    void Init(bool isActive, bool isVideo, bool isLocked, FruitType fruitType, bool hasFog, int32_t n, int32_t stars);
    void Update() override;
};

} // namespace game
