#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/ParticlePlayer.h"
#include "engine/scene/SkeletonPlayer.h"
#include "game/frame/BaseGameManager.h"
#include "game/level/Sound.h"

namespace game {

// The player's bird: runs beside the fruit, pecks or shoots, catches worms and falls. It never
// aims; the fruit puts its anchor where the bird should be and the bird settles onto it.
class Hen : public engine::Behaviour<Hen>, public BaseSceneManager<Hen> {
public:
    engine::Ref<engine::SkeletonPlayer> body;
    std::vector<engine::Ref<engine::ParticlePlayer>> trailParticles;
    engine::Ref<engine::Node> trailCamera;
    engine::Ref<engine::Node> fog;
    SoundRef AK47Sound, glockSound, shotgunSound;
    std::vector<SoundRef> coughSounds;
    SoundRef failSound;
    engine::Ref<engine::ParticlePlayer> badPshik;
    engine::Vec3 correction;
    engine::Ref<engine::ParticlePlayer> dust;
    int trailCounter = 0;
    engine::SequenceHandle trailSequence;

    static constexpr float settleSpeed = 5;     // units per second
    static constexpr float straightenSpeed = 180; // degrees per second

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Run();
    void Attack();
    void TakeWorn();
    void Fail();
    void FailFly();
    void SetSkin(const std::string& skinName);
    void SetTrailActive(bool active);
    void SetFogEnabled(bool isOn);
    void BadPshik();
    engine::Vec3 BeakPoint() const { return Owner().GetPosition() + correction; }

    // The animation names of the worn weapon.
    std::string RunName() const;

private:
    void OneShot(const char* beakName);
    void Settle(float dt);
    engine::Task TrailSequence();

    int listenerId = 0;
};

// Footprints and their sound on the bird's step events.
class StepSpawner : public engine::Behaviour<StepSpawner> {
public:
    engine::Ref<engine::SkeletonPlayer> henSkeleton;
    std::string stepTemplate = "Footprint";
    SoundRef stepSound;
    std::string stepEvent = "step";
    float stepLifetime = 1.2f; // seconds a footprint stays

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Footprints come from a small ring of copies, shown and hidden again, so running about
    // does not make and destroy objects all the time.
    static constexpr size_t poolSize = 8;
    struct Footprint {
        engine::Ref<engine::Node> node;
        float age = 0;
    };
    void OnStep();
    engine::Node* NextFootprint();
    std::vector<Footprint> pool;
    size_t next = 0;
    int listenerId = 0;
};

} // namespace game
