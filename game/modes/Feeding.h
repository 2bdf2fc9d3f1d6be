#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec.h"
#include "engine/scene/ParticlePlayer.h"
#include "game/frame/BaseGameManager.h"
#include "game/frame/RestartType.h"
#include "game/level/Sound.h"
#include "game/modes/FeedingWaves.h"

namespace engine {
class Rigidbody2D;
}

namespace game {

class Chick;
class FeedingHud;
class FinalScreenInfinite;

// The feeding mode: a turning cannon in the middle fires seeds to chicks that rise on platforms
// around it in waves; feeding them in turn around the cannon builds a combo; a seed that reaches
// the border ends the run.
class Feeding : public engine::Behaviour<Feeding>, public BaseSceneManager<Feeding> {
public:
    using FeedLevel = game::FeedLevel;

    // A line on which platforms stand, between two scene points.
    class Segment {
    public:
        Segment(engine::Node* start, engine::Node* end) : start(start), end(end) {}
        engine::Vec3 Start() const;
        engine::Vec2 Direction() const; // zero when the points (nearly) meet
        float Size() const;
        float ChickRotaion() const;     // degrees: a chick's up points across the line

    private:
        engine::Ref<engine::Node> start, end;
    };

    struct Slot {
        int segment, part, parts;
    };
    static constexpr Slot slots[6] = {{0, 0, 1}, {1, 0, 2}, {1, 1, 2}, {2, 0, 1}, {3, 0, 2}, {3, 1, 2}};
    static constexpr float fadeLength = 0.25f;
    static constexpr float moveLength = 1.0f;          // chicks rise and sink
    static constexpr float canonAcceleration = 300;    // degrees per second per second

    FeedingWaves levels;
    std::vector<Segment> segments;
    engine::Ref<engine::Node> canonHolder;
    engine::Ref<engine::Node> startPoint;
    float bulletVelocity = 9;
    float bulletAngularVelocity = 360;
    const char* chickTemplate = "Chick";
    const char* bulletTemplate = "FeedingSeed";
    const char* wormTemplate = "FeedingWorm";
    SoundRef shootSound, fireworks, overSound;
    engine::Ref<engine::ParticlePlayer> konfeti; // one of the bursts side by side under one holder
    engine::Ref<engine::Node> fade;
    engine::Ref<FeedingHud> hud;
    engine::Ref<FinalScreenInfinite> finalScreen;
    engine::Ref<engine::Node> redBorder;
    engine::Ref<engine::Node> cannonLook; // recoils on every shot, when its rig is in

    int32_t currentLevel = 0;
    float canonVelocity = 0;
    int32_t currentComboLevel = 0;
    std::vector<engine::Ref<Chick>> chicks;
    engine::Ref<Chick> previousChick;
    float currentPath = 0;
    float previousChickPath = 0;
    bool isPaused = true;
    bool isFailed = false;
    std::vector<engine::Ref<engine::Rigidbody2D>> bullets;
    int32_t score = 0;
    RestartType currentRestartType = RestartType::RT_None;
    engine::Ref<engine::Rigidbody2D> bullet;
    bool resultShown = false;

    void Start() override;
    void Update() override;

    void Shoot();
    // True when the seed was taken (the chick has eaten); false when the hit is ignored.
    bool ChickHit(Chick& chick, engine::Rigidbody2D* seed);
    void BorderHit(engine::Rigidbody2D* seed);
    void Restart(RestartType type);
    void FadeOutIn(std::function<void()> action);
    void FadeOut(std::function<void()> action);
    int32_t GetScore() const { return score; }
    bool IsPaused() const { return isPaused; }
    bool IsFading() const { return fadeSequence.IsRunning(); }
    float CannonAngle() const; // degrees, 0 to 360

    // The angle of a point about the scene origin, in degrees.
    static float AngleOf(engine::Vec3 p);
    // a - b wrapped into (-180, 180].
    static float AngleBetween(float a, float b);

private:
    void LoadBullet();
    void TurnCannon(float dt);
    int32_t NextCombo(const Chick& chick) const;
    void ShowResult();
    engine::Task StartLevel(int32_t n);
    engine::Task ClearLevel();
    engine::Task LoseSequence();
    engine::Task FadeSequence(std::function<void()> action, bool fadeIn);
    engine::Task FadeInSequence();
    void SetFadeAlpha(float alpha);

    engine::SequenceHandle fadeSequence;
    engine::SequenceHandle levelSequence;
};

} // namespace game
