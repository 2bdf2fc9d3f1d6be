#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/ParticlePlayer.h"

namespace game {

// Marks a seed (or a worm) of the feeding cannon and shows how hot the combo is around it.
class FeedingBullet : public engine::Behaviour<FeedingBullet> {
public:
    std::vector<engine::Ref<engine::Node>> combos; // the glows; index 0 stands for no combo
    bool isWorm = false;
    engine::Ref<engine::ParticlePlayer> particles;  // the crumbs left where it is eaten

    void SetComboLevel(int32_t level);
    bool IsWorm() const { return isWorm; }
    int ShownGlow() const { return shownGlow; }

    // 0 for no combo, 1 for combos 1-3, 2 for 4-7, 3 from 8.
    static int GlowIndex(int32_t level);

private:
    int shownGlow = 0;
};

} // namespace game
