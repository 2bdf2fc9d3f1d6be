/*
 * Sets the contract between a fruit and the level flow. Fruits override the virtual hooks, whose
 * defaults suit a fruit without special parts; the shared effects are not virtual and call back
 * into hooks such as GetSeedHolder and IncreaseSeedCounter. The base fills neither the seed lists
 * nor goodSeedsOnStart. goodSeedCounter is the value that eating, respawning and colour switches
 * all change, so an override of one counter hook must stay in balance with the others.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec.h"
#include "game/level/LevelSettings.h"
#include "game/level/Seed.h"

namespace game {

// A declaration is enough for the Ref and pointer here; GetInsect is defined in the source file,
// where the full type is known.
class Insect;

// Gives a class that derives from another component its copy for templates.
template <class Derived, class Base>
class Cloneable : public Base {
public:
    // Copies through Derived's copy constructor. Derived must be the object's actual class: a
    // class derived further without its own wrapper would be copied without its added members.
    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

// The base of every fruit: one playable level that turns in front of the bird and carries the
// seeds. The level flow talks to a fruit only through the operations below.
class Level : public engine::Component {
public:
    using FruitType = game::FruitType;
    using GameplayChangingSeedType = game::GameplayChangingSeedType;

    int32_t seedsAmount = 1;
    int32_t badSeedsAmount = 0;
    int32_t bombsAmount = 0;
    float radius = 1.5f;
    float speed = 30;
    float henSpeed = -20;
    bool insectPresent = false;
    float seedsWidth = 1.1f;
    TutorialType tutorialType = TutorialType::TT_None;
    float timeFor2Stars = 20;
    float timeFor3Stars = 10;
    float turnsToRespawn = 1.8f;
    bool hasFog = false;
    std::vector<engine::Ref<Seed>> seeds;
    // The seeds that ColorSwitchSequence turns good and back.
    std::vector<engine::Ref<Seed>> badSeeds;
    engine::Ref<Insect> insect;
    // Good seeds still to be eaten, including bad ones for as long as a colour switch keeps them
    // good.
    int32_t goodSeedCounter = 0;
    int32_t goodSeedsOnStart = 0;
    int32_t wormCounter = 0;
    engine::SequenceHandle wormSequence;
    static constexpr float wormStartInterval = 2.0f;
    static constexpr float wormInterval = 5.0f;
    static constexpr float colorSwitchLength = 3.0f;
    // Seconds left of the colour switch, at 0 when none runs.
    float colorSwitchTimer = 0;
    engine::SequenceHandle colorSwitchSequence;
    // Shake offset for the raspberry, written by Shake and zeroed when it ends.
    engine::Vec3 shift;
    GameplayChangingSeedType gameplayChangingSeedType = GameplayChangingSeedType::GCST_None;

    // Copies the per-level numbers; a fruit class reads its own section too.
    virtual void ApplySettings(const LevelSettings& settings);

    // Fruits set themselves up by overriding Init; one that overrides Awake has to call Init
    // itself.
    void Awake() override { Init(); }

    virtual void Init() {}
    virtual engine::Node* GetHenHolder(engine::Vec3 initialPosition) { return GetNode(); }
    virtual void ShrinkFruit(Seed* s) {}
    virtual void GoodSeedEaten() { --goodSeedCounter; }
    virtual bool IsSeedAccesible(const Seed* seed) const { return true; }
    virtual void BombExplode(Seed* bomb) {}
    virtual int32_t LaserHuyak(Seed* laser) { return 0; }
    virtual void IncreaseSeedCounter(Seed* s) { ++goodSeedCounter; }
    virtual void DecreaseSeedCounter(Seed* s) { --goodSeedCounter; }
    virtual engine::Node* GetCenterOfTheWorld() { return GetNode(); }
    // Follows an overridden GetCenterOfTheWorld, so a fruit with one centre for both needs only
    // that override.
    virtual engine::Node* GetCenterOfExplosion() { return GetCenterOfTheWorld(); }
    // With the default null, Shake has no holder to move and no direction, so nothing is seen to
    // shake.
    virtual engine::Node* GetSeedHolder() { return nullptr; }
    virtual engine::Task CleanSequence();
    virtual engine::Vec3 GetStartPosition() const { return {0, 0.5f, 0}; }
    virtual FruitType GetFruitType() const { return FruitType::Corn; }
    virtual bool HullPresent() const { return false; }
    virtual bool HullPecked(engine::Vec3 point) { return true; }

    void WormEaten(int32_t wormSize);
    // Raises the count directly, so an override of IncreaseSeedCounter is not told about respawned
    // seeds.
    void SeedRespawned() { ++goodSeedCounter; }
    void ColorSwitch();
    // Runs from 1 down to 0: with 1.5 of the 3 seconds left it gives 0.5.
    float GetColorSwichProgress() const { return colorSwitchTimer / colorSwitchLength; }
    void Clean();
    void FailAttack();

    float GetTimeFor2Stars() const { return timeFor2Stars; }
    float GetTimeFor3Stars() const { return timeFor3Stars; }
    float GetCornSpeed() const { return speed; }
    float GetHenSpeed() const { return henSpeed; }
    int32_t SeedsLeft() const { return goodSeedCounter; }
    int32_t GoodSeedsOnStart() const { return goodSeedsOnStart; }
    float GetTurnsForRespawn() const { return turnsToRespawn; }
    const std::vector<engine::Ref<Seed>>& GetAllSeeds() const { return seeds; }
    // Null when no visitor was set, and again once CleanSequence has begun.
    Insect* GetInsect() const;
    TutorialType GetTutorialType() const { return tutorialType; }
    bool HasFog() const { return hasFog; }

protected:
    engine::Task ColorSwitchSequence();
    engine::Task Shake();
};

} // namespace game
