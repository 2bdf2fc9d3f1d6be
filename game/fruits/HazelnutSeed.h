#pragma once
#include "game/fruits/PistachioSeed.h"

namespace game {

// The hazelnut's shelled seed: a smaller pistachio nut whose body leaves with it.
class HazelnutSeed : public Cloneable<HazelnutSeed, PistachioSeed> {
public:
    engine::Node* TakeSeed() override;
    float GetRadius() const override { return 0.3f; }
};

} // namespace game
