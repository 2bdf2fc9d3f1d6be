#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Time.h"

namespace game {

// An animation controller: plays a named state from its start. What a state looks like is up to
// whoever draws it (it reads the state and how long it has been playing).
class StateAnimator : public engine::Behaviour<StateAnimator> {
public:
    std::string state;
    float stateTime = 0;
    int plays = 0; // states played so far

    void Play(std::string_view name) {
        state = std::string(name);
        stateTime = 0;
        ++plays;
    }
    bool IsPlaying(std::string_view name) const { return state == name; }
    void Update() override { stateTime += engine::Time::DeltaTime(); }
};

} // namespace game
