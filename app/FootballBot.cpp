#include "app/FootballBot.h"

#include <cmath>

#include "engine/core/Input.h"
#include "game/modes/Football.h"

namespace app {
namespace {
using State = game::Football::FootballState;

// The tap lands this long before the ball reaches the foot: the middle of the kick's window.
constexpr float tapLead = 0.17f;

// Seconds until a ball at height y rising at vy comes down through height target; < 0 when never.
float TimeToFallThrough(float y, float vy, float target) {
    const float g = game::Football::g;
    const float disc = vy * vy + 2 * g * (y - target);
    if (disc < 0) return -1;
    return (vy + std::sqrt(disc)) / g;
}
} // namespace

void FootballBot::BeforeFrame(engine::World& world) {
    engine::Input& input = world.GetInput();
    int wanted = -1;
    game::Football* football = game::Football::Instance();
    if (football != nullptr && football->HasStarted()) wanted = Decide(*football);
    if (heldKey >= 0 && heldKey != wanted) input.PushKeyUp(engine::KeyCode(heldKey));
    if (wanted >= 0 && heldKey != wanted) input.PushKeyDown(engine::KeyCode(wanted));
    heldKey = wanted;
}

int FootballBot::Decide(const game::Football& football) {
    const State state = football.GetState();
    if (state == State::FS_WaitingForKick) {
        if (football.ballVelocity.y > 0) tapped = false; // a new throw is on its way up
        if (tapped || football.ballVelocity.y >= 0) return -1;
        const float t = TimeToFallThrough(football.BallPosition().y, football.ballVelocity.y,
                                          football.CurrentKickPoint().y);
        if (t < 0 || t > tapLead) return -1;
        tapped = true;
        return int(football.currentKickLeftOrRight == 0 ? engine::KeyCode::Left : engine::KeyCode::Right);
    }
    if (state == State::FS_Balance) {
        // Tilting left pushes the ball left: lean against where it is heading.
        const float heading = football.currentBalanceBallPosition + 0.5f * football.currentBalanceBallVelocity;
        if (heading > 0.03f) return int(engine::KeyCode::Left);
        if (heading < -0.03f) return int(engine::KeyCode::Right);
    }
    return -1;
}

} // namespace app
