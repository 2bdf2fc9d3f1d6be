#pragma once
#include <string>

#include "engine/core/Component.h"
#include "game/frame/BaseGameManager.h"

namespace game {

// The coin bar of a play scene; its flourishes are drawn by the HUD art.
class MoneyBar : public engine::Behaviour<MoneyBar>, public BaseSceneManager<MoneyBar> {
public:
    void PlusOne() { lastFlourish = "PlusOne"; }
    void PlusThree() { lastFlourish = "PlusThree"; }
    void PlusFive() { lastFlourish = "PlusFive"; }
    void PlusTen() { lastFlourish = "PlusTen"; }
    const std::string& LastFlourish() const { return lastFlourish; }

private:
    std::string lastFlourish;
};

} // namespace game
