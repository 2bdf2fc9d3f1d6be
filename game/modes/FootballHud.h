#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/TextRenderer.h"
#include "engine/ui/UiRect.h"

namespace game {

// The football scene's HUD: the score, the best score or a new record at the end of a run, and
// the balance gauge whose marker follows the ball on the bird's head.
class FootballHud : public engine::Behaviour<FootballHud> {
public:
    engine::Ref<engine::Node> balanceHolder;
    engine::Ref<engine::UiRect> balanceBall;
    engine::Ref<engine::TextRenderer> score;
    engine::Ref<engine::TextRenderer> bestScore;
    engine::Ref<engine::TextRenderer> hint; // how to play, until the run has a few points

    static constexpr float gaugeHalfWidth = 250; // canvas units from the gauge's middle to an end
    static constexpr int hintUntilScore = 3;

    void Start() override;
    void Update() override;

    // The end of a run: "new record" or the best so far, popped up under the score.
    void ShowResult(const std::string& text, bool record);

private:
    float popTime = -1;
};

} // namespace game
