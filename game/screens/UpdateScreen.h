#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/SkeletonPlayer.h"

namespace game {

class Gameplay;

// The one-time notice of what is new; its signs play in on every showing.
class UpdateScreen : public engine::Behaviour<UpdateScreen> {
public:
    std::vector<engine::Ref<engine::SkeletonPlayer>> signs;

    void OnEnable() override;
    void Close();
};

void BuildUpdateScreen(Gameplay& gameplay);

} // namespace game
