#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/SkeletonPlayer.h"
#include "engine/skeleton/SkeletonData.h"
#include "game/frame/BaseGameManager.h"
#include "game/level/Sound.h"

namespace game {

class FootballHud;

// The football mode: the ball is thrown to a foot, to be kicked back up with that foot, or onto
// the head, to be balanced for three seconds. A dropped ball ends the run and the scene starts
// again by itself.
class Football : public engine::Behaviour<Football>, public BaseSceneManager<Football> {
public:
    enum class FootballState : int32_t {
        FS_NotStarted = 0,
        FS_WaitingForKick = 1,
        FS_WaitingForBalance = 2,
        FS_Balance = 3,
        FS_BallDropped = 4,
    };

    struct FootballKick {
        std::array<engine::Ref<engine::Node>, 2> kickPoints; // left foot, right foot
        std::string idleAnimationName;
        std::array<std::string, 2> kickAnimationNames;
        int32_t stake = 0;
    };

    struct FootballBalancer {
        engine::Ref<engine::Node> center, top, left, right;
        std::string idleAnimationName;
        std::string playAnimationName;
        int32_t stake = 0;
    };

    engine::Ref<engine::SkeletonPlayer> ball;
    // Our renderer blends multiply slots itself; this is how the ball's multiply slots are drawn.
    engine::SkeletonBlendMode multiplyVersionOfMaterial = engine::SkeletonBlendMode::Multiply;
    engine::Ref<engine::SkeletonPlayer> bird;
    std::vector<FootballKick> kicks;
    std::vector<FootballBalancer> balances;
    engine::Ref<FootballHud> hud;

    static constexpr float g = 30.0f;
    static constexpr float throwGround = -2.4f;  // a throw falling below this is lost
    static constexpr float bounceGround = -2.5f; // where the dropped ball bounces
    static constexpr float balanceSeconds = 3;
    static constexpr float restartSeconds = 2;

    engine::Vec3 ballVelocity;
    float ballAngularVelocity = 0;
    engine::SequenceHandle throwSequence;
    engine::SequenceHandle catchSequence;
    int32_t currentKickNumber = 0;
    int32_t currentKickLeftOrRight = 0;
    int32_t currentBalanceNumber = 0;
    float balanceTimer = 0;
    engine::TrackEntry balanceTrackEntry;
    float currentBalanceBallPosition = 0;
    float currentBalanceBallVelocity = 0;
    float currentBalanceBirdPosition = 0;
    FootballState currentState = FootballState::FS_NotStarted;
    engine::Bone* rotateBone = nullptr; // lives as long as the ball's skeleton
    int32_t stakeScore = 0;
    int32_t score = 0;

    SoundRef kickSound, throwSound, dropSound, bounceSound;
    std::string dropAnimationName; // the bird's reaction to a lost ball, played once
    engine::Ref<engine::Node> fade; // a full-screen cover, faded in and out around the scene

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    FootballState GetState() const { return currentState; }
    float GetBalancePosition() const { return currentBalanceBallPosition; }
    int32_t GetScore() const { return score; }

    void NextMove();
    void StartKickTask(int32_t k);
    void StartBalanceTask(int32_t b);
    void ThrowBall(engine::Vec3 target);
    void Kick(int32_t side);
    void StartBalance();
    void Fail();
    // The mode's way out: fades and goes to the start screen.
    void GoHome();

    engine::Vec3 BallPosition() const;
    // Where a kick of the current task meets the ball.
    engine::Vec3 CurrentKickPoint() const;

private:
    engine::Task ThrowSequence(engine::Vec3 target);
    engine::Task CatchSequence();
    engine::Task DropSequence();
    engine::Task LeaveSequence();
    void Balance(float dt);
    void PlaceOnArc(const FootballBalancer& balancer);
    void MoveBall(engine::Vec3 position);
    void FlyBall(float dt); // one step of free flight under gravity
    void TurnBall(float degrees);
    void PlayBird(const std::string& name, bool loop);
    void SetFade(float alpha);

    engine::SequenceHandle dropSequence;
    engine::SequenceHandle leaveSequence;
    bool leaving = false;
};

} // namespace game
