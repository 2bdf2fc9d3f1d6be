#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/ParticlePlayer.h"
#include "game/level/Sound.h"

namespace game {

// A visitor that lands on a fruit: a good one pays when eaten, a bad one ends the attempt.
class Insect : public engine::Behaviour<Insect> {
public:
    engine::Ref<engine::Node> insectAnimation;
    engine::Ref<engine::ParticlePlayer> pshik;
    SoundRef chvak, buzz;
    bool isGood = true;
    engine::Ref<engine::Node> tutorArrow;
    bool eaten = false;

    void Start() override;
    void Update() override;

    float HowIsPointIn(engine::Vec3 point) const;
    void WasEaten();
    bool IsGood() const { return isGood; }
};

// Starts every skeleton below its object at a different moment, so flames never flicker in step.
class Fire : public engine::Behaviour<Fire> {
public:
    void OnEnable() override;

private:
    engine::Task StartFlames();
};

} // namespace game
