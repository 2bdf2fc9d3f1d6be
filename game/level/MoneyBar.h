#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/scene/TextRenderer.h"
#include "game/frame/BaseGameManager.h"
#include "game/level/StateAnimator.h"

namespace game {

// The coin bar of a play scene: the purse in figures and a flourish for every payout.
class MoneyBar : public engine::Behaviour<MoneyBar>, public BaseSceneManager<MoneyBar> {
public:
    engine::Ref<engine::TextRenderer> coins;
    engine::Ref<StateAnimator> animator;
    engine::Ref<engine::Node> flourish; // the coins flying in, a skeleton when its rig is in

    void Update() override;

    void PlusOne() { Flourish("PlusOne", "Base Layer.OneWormEaten"); }
    void PlusThree() { Flourish("PlusThree", "Base Layer.ThreeWormsEaten"); }
    void PlusFive() { Flourish("PlusFive", "Base Layer.FiveWormsEaten"); }
    void PlusTen() { Flourish("PlusTen", "Base Layer.TenWormsEaten"); }
    void SetTextColor(engine::Color c);
    const std::string& LastFlourish() const { return lastFlourish; }

private:
    void Flourish(const char* name, const char* state);
    std::string lastFlourish;
    int32_t shownCoins = 0;
};

} // namespace game
