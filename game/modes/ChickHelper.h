#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class Chick;

// The wide zone around a chick: seeds flying through it become the chick's targets.
class ChickHelper : public engine::Behaviour<ChickHelper> {
public:
    engine::Ref<Chick> chick;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

} // namespace game
