/*
 * Keeps the football HUD in step with the mode by polling it: each Update reads the state, score
 * and balance from Football and shows or hides the parts to match. Only the result is pushed, when
 * Football calls ShowResult at the end of a run, and Update then plays its pop.
 */
#include "game/modes/FootballHud.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "game/frame/GameStore.h"
#include "game/modes/Football.h"

namespace game {
namespace {
using State = Football::FootballState;
constexpr float popSeconds = 0.35f;
} // namespace

void FootballHud::Start() {
    if (bestScore) {
        const int32_t best = Store().HasKey("footballScore") ? Store().GetInt("footballScore") : 0;
        bestScore->text = best > 0 ? "best: " + std::to_string(best) : "";
    }
}

void FootballHud::Update() {
    const Football* football = Football::Instance();
    if (football == nullptr) return;
    const State state = football->GetState();
    const bool balancing = state == State::FS_Balance;
    if (balanceHolder && balanceHolder->IsActiveSelf() != balancing) balanceHolder->SetActive(balancing);
    if (score) {
        // The score gives way to the gauge while balancing; nodes are switched only when their
        // state has to change.
        if (score->GetNode()->IsActiveSelf() == balancing) score->GetNode()->SetActive(!balancing);
        score->text = std::to_string(football->GetScore());
    }
    // A ball halfway to the left, at -0.5, puts the marker at -125.
    if (balanceBall) balanceBall->anchoredPosition.x = football->GetBalancePosition() * gaugeHalfWidth;
    if (hint) {
        const bool show = football->GetScore() < hintUntilScore && state != State::FS_BallDropped;
        hint->text = balancing ? "HOLD LEFT OR RIGHT TO TILT" : "TAP LEFT OR RIGHT TO KICK";
        if (hint->GetNode()->IsActiveSelf() != show) hint->GetNode()->SetActive(show);
    }
    if (popTime >= 0 && bestScore) {
        popTime += engine::Time::DeltaTime();
        const float t = std::min(popTime / popSeconds, 1.0f);
        // Swells past its size and settles back.
        const float s = 1 + 0.6f * std::sin(t * engine::kPi) * (1 - t * 0.5f);
        // Halfway through, s is 1 + 0.6 * 1 * 0.75 = 1.45; at t = 1 the sine is 0 and the text is
        // back at its own size.
        bestScore->GetNode()->localScale = {s, s, 1};
        if (t >= 1) popTime = -1;
    }
}

void FootballHud::ShowResult(const std::string& text, bool record) {
    if (!bestScore) return;
    bestScore->text = text;
    // A record shines in gold; the old best stays white.
    bestScore->color = record ? engine::Color::FromBytes(0xFF, 0xD2, 0x3F) : engine::Color::White();
    bestScore->GetNode()->SetActive(true);
    // Zero starts the pop; a negative time means none is running.
    popTime = 0;
}

} // namespace game
