#pragma once
#include "engine/core/Component.h"

namespace game {

// The launch scene's one behaviour: make the online and advertising managers, then go to the levels.
class EmptyStart : public engine::Behaviour<EmptyStart> {
public:
    void Start() override;
};

// Keeps its own object across scene loads.
class Accord : public engine::Behaviour<Accord> {
public:
    void Awake() override;
};

} // namespace game
