#pragma once
#include "game/level/Level.h"
#include "game/level/Seed.h"

namespace game {

// An almond in a hard hull: the first peck only cracks the hull, whatever is inside.
class AlmondSeed : public Cloneable<AlmondSeed, Seed> {
public:
    engine::Ref<engine::Node> body;
    SoundRef explodeSound;

    AlmondSeed() { seedState = SeedState::Hull; }

    void Start() override { UpdateVisual(); } // its body's skeleton is built by now
    void UpdateVisual() override;
    engine::Node* TakeSeed() override;
    float GetRadius() const override { return 0.5f; }
    void KickHull() override;
    void Explode() override; // emptied in place by a bomb
};

} // namespace game
