/*
 * Runs one football run as a state machine whose waiting parts are sequences. NextMove pays the
 * stake of the finished task and picks the next one; that task throws the ball, and Update waits
 * for a kick or for the ball to come down on the head. A caught kick or a balance held to the end
 * leads back to NextMove, while a lost ball goes to Fail, which saves the best score and starts
 * the drop that reloads the scene. Flight, balance and drop share the ball's velocity and spin, so
 * a flight has to be stopped before another step takes the ball over.
 */
#include "game/modes/Football.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/core/task/Wait.h"
#include "engine/scene/TextRenderer.h"
#include "engine/ui/EventRouter.h"
#include "game/frame/GameStore.h"
#include "game/frame/MainManager.h"
#include "game/modes/FootballHud.h"
#include "game/screens/SkinManager.h"

namespace game {
namespace {
using engine::Input;
using engine::KeyCode;
using engine::Vec2;
using engine::Vec3;

constexpr float tiltSpeed = 5;   // per second, both ways
constexpr float runAway = 5;     // how fast the ball leaves the top by itself
constexpr float tiltPush = 5;    // how hard the tilt pushes it
constexpr float spinPerUnit = -100; // degrees of spin per unit rolled
constexpr float fadeSeconds = 0.25f;

Vec3 PositionOf(const engine::Ref<engine::Node>& node) { return node ? node->GetPosition() : Vec3{}; }

// Unsigned angle in degrees from +x to v; 0 for a vector too short to have one.
float AngleFromX(Vec2 v) {
    const float lengths = v.Dot(v); // the +x axis has length 1
    if (lengths < 1e-15f) return 0;
    // Rounding can carry the quotient just past 1, where acos gives NaN.
    const float c = std::clamp(v.x / std::sqrt(lengths), -1.0f, 1.0f);
    return std::acos(c) * engine::kRadToDeg;
}

// Pointers over the HUD's buttons belong to the buttons.
bool PointerOnPitch() { return !engine::EventRouter::IsPointerOverUi(); }

bool OnLeftHalf() { return Input::GetPointerPosition().x < float(Input::ScreenWidth() / 2); }
} // namespace

void Football::Start() {
    if (hud) hud->Owner().SetActive(true);
    if (bird) {
        if (SkinManager* skins = SkinManager::GetInstance()) bird->SetSkin(skins->GetCurrentSkinName());
    }
    if (ball) {
        if (engine::Skeleton* skeleton = ball->GetSkeleton()) {
            for (engine::Slot& slot : skeleton->Slots()) {
                if (slot.blend == engine::SkeletonBlendMode::Multiply) slot.blend = multiplyVersionOfMaterial;
            }
        }
        rotateBone = ball->FindBone("IK_rotate");
        if (rotateBone == nullptr) engine::Log::Error("Football: the ball's rig has no bone 'IK_rotate'; it will not spin");
    }
    score = 0;
    SetFade(1);
    leaveSequence = StartSequence(LeaveSequence()); // the way in: the cover fades away
    // stakeScore is still 0 here, so this first call adds nothing to the score.
    NextMove();
}

void Football::Update() {
    if (leaving) return;
    if (Input::GetKeyDown(KeyCode::Escape)) {
        GoHome();
        return;
    }
    switch (currentState) {
    case FootballState::FS_WaitingForKick: {
        const bool press = Input::GetPointerDown() && PointerOnPitch();
        if ((press && OnLeftHalf()) || Input::GetKeyDown(KeyCode::Left)) {
            Kick(0);
        } else if ((press && !OnLeftHalf()) || Input::GetKeyDown(KeyCode::Right)) {
            Kick(1);
        }
        break;
    }
    case FootballState::FS_WaitingForBalance: {
        if (balances.empty()) break;
        const Vec3 top = PositionOf(balances[size_t(currentBalanceNumber)].top);
        // The direction is checked as well as the height, because a throw from below is also under
        // the top on its way up. The flight is stopped before the balance starts; otherwise it
        // would go on moving the ball.
        if (ballVelocity.y < 0 && BallPosition().y < top.y) {
            StopSequence(throwSequence);
            MoveBall(top);
            StartBalance();
        }
        break;
    }
    case FootballState::FS_Balance: Balance(engine::Time::DeltaTime()); break;
    default: break;
    }
}

void Football::LateUpdate() {
    // Sequences move the ball after the skeletons have posed: show it where it is now.
    if (ball) ball->UpdateNow();
}

void Football::NextMove() {
    score += stakeScore;
    // With every task present, 0 gives a balance (one case in ten), 1 and 2 give kick 1, and the
    // other seven give kick 0. Without a second kick its share falls to kick 0.
    const int a = engine::Random::Range(0, 10);
    if (a == 0 && !balances.empty()) {
        StartBalanceTask(0);
    } else if (a <= 2 && kicks.size() > 1) {
        StartKickTask(1);
    } else if (!kicks.empty()) {
        StartKickTask(0);
    }
}

void Football::StartKickTask(int32_t k) {
    if (k < 0 || size_t(k) >= kicks.size()) return;
    currentKickNumber = k;
    currentKickLeftOrRight = engine::Random::Range(0, 2);
    ThrowBall(PositionOf(kicks[size_t(k)].kickPoints[size_t(currentKickLeftOrRight)]));
    currentState = FootballState::FS_WaitingForKick;
    PlayBird(kicks[size_t(k)].idleAnimationName, true);
    // Only promised here: NextMove adds it once the ball is kicked, so a dropped ball earns
    // nothing for this task.
    stakeScore = kicks[size_t(k)].stake;
}

void Football::StartBalanceTask(int32_t b) {
    if (b < 0 || size_t(b) >= balances.size()) return;
    currentBalanceNumber = b;
    ThrowBall(PositionOf(balances[size_t(b)].top));
    currentState = FootballState::FS_WaitingForBalance;
    PlayBird(balances[size_t(b)].idleAnimationName, true);
    stakeScore = balances[size_t(b)].stake;
}

void Football::ThrowBall(Vec3 target) {
    StopSequence(throwSequence);
    PlaySound(throwSound);
    throwSequence = StartSequence(ThrowSequence(target));
}

engine::Task Football::ThrowSequence(Vec3 target) {
    const Vec3 p = BallPosition();
    // The apex is at least 1 above the start and 2.5 above the target, which keeps both roots
    // real. From y = -2.5 to a target at y = 0 it is 2.5: the rise takes sqrt(10 / 30) = 0.58 s,
    // the fall sqrt(5 / 30) = 0.41 s, and the ball leaves upwards at about 17.3.
    const float apex = std::max(p.y + 1, target.y + 2.5f);
    const float t1 = std::sqrt(2 * (apex - p.y) / g);
    const float t2 = std::sqrt(2 * (apex - target.y) / g);
    ballVelocity = {(target.x - p.x) / (t1 + t2), g * t1, 0};
    ballAngularVelocity = engine::Random::Range(-300.0f, 300.0f);
    for (;;) {
        const float dt = engine::Time::DeltaTime();
        FlyBall(dt);
        TurnBall(ballAngularVelocity * dt);
        // The first throw starts at bounceGround, -2.5, already under throwGround at -2.4, so by
        // height alone a rising ball could count as lost.
        if (BallPosition().y < throwGround && ballVelocity.y < 0) {
            Fail();
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

void Football::Kick(int32_t side) {
    if (kicks.empty() || side < 0 || side > 1) return;
    const FootballKick& kick = kicks[size_t(currentKickNumber)];
    PlayBird(kick.kickAnimationNames[size_t(side)], false);
    if (bird) bird->AddAnimation(0, kick.idleAnimationName, true);
    if (side != currentKickLeftOrRight) return; // the wrong foot: the right one may still come
    StopSequence(catchSequence);
    catchSequence = StartSequence(CatchSequence());
}

// The kick connects if the ball falls through the kick point in a window of about 0.25 s that
// opens 0.05 s after the press, so a press can be too early or too late. The crossing is looked
// for between two successive heights, since a moving ball rarely stands exactly on the point in
// any frame.
engine::Task Football::CatchSequence() {
    co_await engine::WaitSeconds{0.05f};
    float timer = 0.25f;
    float previous = BallPosition().y;
    float current = previous;
    co_await engine::NextFrame{};
    for (;;) {
        // The run may have ended meanwhile: nothing is left to catch.
        if (currentState != FootballState::FS_WaitingForKick) co_return;
        const Vec3 point = CurrentKickPoint();
        if (current <= point.y && point.y < previous) {
            // Put on the point first, because the next throw starts from wherever the ball is.
            MoveBall(point);
            PlaySound(kickSound);
            if (ball && ball->HasAnimation("hit")) ball->SetAnimation(0, "hit", false);
            NextMove();
            co_return;
        }
        previous = current;
        timer -= engine::Time::DeltaTime();
        if (timer <= 0) co_return; // missed
        current = BallPosition().y;
        co_await engine::NextFrame{};
    }
}

void Football::StartBalance() {
    currentBalanceBirdPosition = 0;
    currentBalanceBallPosition = 0;
    currentBalanceBallVelocity = engine::Random::Range(0.1f, 0.5f);
    if (engine::Random::Range(0, 2) == 1) currentBalanceBallVelocity = -currentBalanceBallVelocity;
    currentState = FootballState::FS_Balance;
    if (bird && size_t(currentBalanceNumber) < balances.size()) {
        balanceTrackEntry = bird->SetAnimation(0, balances[size_t(currentBalanceNumber)].playAnimationName, false);
        // The tilt alone moves it: the track never plays by itself.
        balanceTrackEntry.SetTimeScale(0);
        balanceTrackEntry.SetTrackTime(balanceTrackEntry.AnimationEnd() / 2);
    }
    balanceTimer = balanceSeconds;
}

// The ball's place p and the bird's tilt b both run from -1 at the left to 1 at the right. The
// ball gains speed away from the middle by 5 * p and towards the tilt by 5 * b, so the player has
// to tilt against it: at p = 0.4 a full left tilt gives 2 - 5 = -3 per second, back towards the
// middle.
void Football::Balance(float dt) {
    if (size_t(currentBalanceNumber) >= balances.size()) return;
    float& p = currentBalanceBallPosition;
    float& v = currentBalanceBallVelocity;
    float& b = currentBalanceBirdPosition;
    p += v * dt;
    v += runAway * p * dt;
    v += tiltPush * b * dt;

    const bool held = Input::GetPointer() && PointerOnPitch();
    const float step = tiltSpeed * dt;
    if (held && OnLeftHalf()) {
        b -= step;
    } else if (Input::GetKey(KeyCode::Left)) {
        b -= step;
    } else if (held) {
        b += step;
    } else if (Input::GetKey(KeyCode::Right)) {
        b += step;
    } else if (std::fabs(b) <= step) {
        // With nothing held the tilt goes back to 0; a rest no larger than one step is dropped so
        // that it does not swing around 0.
        b = 0;
    } else {
        b -= b > 0 ? step : -step;
    }
    b = std::clamp(b, -1.0f, 1.0f);

    // Tested before the ball is placed, so ballVelocity still holds the last frame's motion and
    // the drop carries on from it.
    if (std::fabs(p) > 1) {
        Fail();
        return;
    }
    if (balanceTrackEntry) balanceTrackEntry.SetTrackTime(balanceTrackEntry.AnimationEnd() * (b + 1) / 2);

    const Vec3 before = BallPosition();
    PlaceOnArc(balances[size_t(currentBalanceNumber)]);
    const Vec3 moved = BallPosition() - before;
    // Rolling right counts as positive, so 0.1 units to the right turn the ball by -10 degrees.
    const float d = moved.x < 0 ? -moved.Length() : moved.Length();
    TurnBall(spinPerUnit * d);
    if (dt > 0) {
        ballVelocity = moved / dt;
        ballAngularVelocity = spinPerUnit * d / dt;
    }

    balanceTimer -= dt;
    if (balanceTimer < 0) NextMove();
}

// The angle runs from left to right with p, and the radius goes from top's in the middle to the
// side's at an end. With left at 150 degrees and right at 30, p = 0.5 gives 150 + 0.75 * -120 = 60
// degrees. The angles carry no sign, so left and right have to lie no lower than the center.
void Football::PlaceOnArc(const FootballBalancer& balancer) {
    const float p = currentBalanceBallPosition;
    const Vec3 center = PositionOf(balancer.center);
    const Vec2 top = (PositionOf(balancer.top) - center).XY();
    const Vec2 left = (PositionOf(balancer.left) - center).XY();
    const Vec2 right = (PositionOf(balancer.right) - center).XY();
    const float aL = AngleFromX(left), aR = AngleFromX(right);
    const float angle = (aL + std::clamp((p + 1) / 2, 0.0f, 1.0f) * (aR - aL)) * engine::kDegToRad;
    const float side = (p < 0 ? left : right).Length();
    const float radius = top.Length() + std::min(std::fabs(p), 1.0f) * (side - top.Length());
    MoveBall(center + Vec3{std::cos(angle), std::sin(angle), 0} * radius);
}

void Football::Fail() {
    currentState = FootballState::FS_BallDropped;
    StopSequence(catchSequence);
    PlaySound(dropSound);
    PlayBird(dropAnimationName, false);
    dropSequence = StartSequence(DropSequence());
    // Read before the write below, so the run is judged against the earlier best; equalling it is
    // no record.
    const int32_t best = Store().HasKey("footballScore") ? Store().GetInt("footballScore") : 0;
    if (hud) hud->ShowResult(best < score ? "new record" : "best: " + std::to_string(best), best < score);
    Store().SetInt("footballScore", std::max(best, score));
    // A best score is worth keeping even if the game is killed before it shuts down.
    Store().Save();
}

engine::Task Football::DropSequence() {
    float timer = restartSeconds;
    for (;;) {
        const float dt = engine::Time::DeltaTime();
        FlyBall(dt);
        TurnBall(ballAngularVelocity * dt);
        Vec3 p = BallPosition();
        if (p.y < bounceGround) {
            // Mirrors the overshoot: a ball at -2.6 comes out at -2.4.
            p.y = bounceGround - (p.y - bounceGround);
            MoveBall(p);
            // Tested before the speed is halved; the slow last bounces stay silent.
            if (ballVelocity.y < -2) PlaySound(bounceSound);
            ballVelocity.x *= 0.5f;
            ballVelocity.y *= -0.5f;
            ballAngularVelocity *= 0.5f;
        }
        timer -= dt;
        if (timer <= 0) {
            // On the way home the start screen wins over a new run.
            engine::World& world = engine::World::Current();
            const engine::Scene* scene = world.GetActiveScene();
            if (!leaving && scene != nullptr) world.LoadScene(scene->GetName());
            co_return;
        }
        if (timer < fadeSeconds && !leaving) SetFade(1 - timer / fadeSeconds); // leaving fades out only
        co_await engine::NextFrame{};
    }
}

void Football::GoHome() {
    if (leaving) return;
    // Set before the sequence starts, since LeaveSequence reads it to choose its direction; it
    // also makes Update stop taking input.
    leaving = true;
    StopSequence(leaveSequence);
    leaveSequence = StartSequence(LeaveSequence());
}

engine::Task Football::LeaveSequence() {
    // Fades the cover in when leaving, out when arriving.
    for (float t = 0; t < fadeSeconds; t += engine::Time::UnscaledDeltaTime()) {
        SetFade(leaving ? t / fadeSeconds : 1 - t / fadeSeconds);
        co_await engine::NextFrame{};
    }
    SetFade(leaving ? 1 : 0);
    if (leaving) {
        if (MainManager* main = MainManager::GetInstance()) main->Restart(RestartType::RT_None);
    }
}

Vec3 Football::BallPosition() const { return ball ? ball->Owner().GetPosition() : Vec3{}; }

Vec3 Football::CurrentKickPoint() const {
    if (size_t(currentKickNumber) >= kicks.size()) return {};
    return PositionOf(kicks[size_t(currentKickNumber)].kickPoints[size_t(currentKickLeftOrRight) & 1]);
}

void Football::MoveBall(Vec3 position) {
    if (!ball) return;
    // Keeps the ball's own depth, whatever z the target or the arc brings along.
    position.z = ball->Owner().GetPosition().z;
    ball->Owner().SetPosition(position);
}

void Football::FlyBall(float dt) {
    // Exact for constant gravity, so a throw meets its target at t1 + t2 at any frame rate.
    MoveBall(BallPosition() + ballVelocity * dt + Vec3{0, -g * dt * dt / 2, 0});
    // Comes after the move, which needs the speed at the start of the step: from rest, 0.1 s falls
    // 0.15 and ends at -3.
    ballVelocity.y -= g * dt;
}

void Football::TurnBall(float degrees) {
    if (rotateBone == nullptr) return;
    // Wrapped to less than a full turn either way, so the angle does not grow over a long run and
    // lose precision.
    rotateBone->SetRotationOverride(std::fmod(rotateBone->RotationOverride() + degrees, 360.0f));
}

void Football::PlayBird(const std::string& name, bool loop) {
    if (bird && !name.empty()) bird->SetAnimation(0, name, loop);
}

void Football::SetFade(float alpha) {
    if (!fade) return;
    fade->SetActive(alpha > 0);
    if (auto* image = fade->GetComponent<engine::UiImage>()) image->color = engine::Color(0, 0, 0, std::clamp(alpha, 0.0f, 1.0f));
}

} // namespace game
