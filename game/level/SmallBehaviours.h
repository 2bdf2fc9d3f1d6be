#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vec.h"

namespace game {

// Stretches a full-screen picture so it keeps filling screens of any ratio.
class FillScaler : public engine::Behaviour<FillScaler> {
public:
    void Start() override;
};

// Bobs its object up and down around where it started.
class YAnimator : public engine::Behaviour<YAnimator> {
public:
    float passedTime = 0;
    float yOffset = 0.1f; // world units
    float speed = 3;      // radians per second
    engine::Vec3 normalPosition;

    void Start() override;
    void Update() override;
};

// Keeps its object upright on a turning parent.
class DoNotRotate : public engine::Behaviour<DoNotRotate> {
public:
    void Update() override;
};

// Removes its object after a while.
class DisappearInSomeTime : public engine::Behaviour<DisappearInSomeTime> {
public:
    float disappearTime = 1;

    void Start() override;

private:
    engine::Task DisappearSequence();
};

} // namespace game
