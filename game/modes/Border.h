#pragma once
#include "engine/core/Component.h"

namespace game {

// The edge of the feeding play area: a seed that reaches it has missed every chick.
class Border : public engine::Behaviour<Border> {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};

} // namespace game
