#pragma once
#include <string_view>

namespace engine {

// An event key reached during AnimationState::Update. The views point into the skeleton data.
struct SkeletonEvent {
    std::string_view name;
    std::string_view animation;
    float time = 0; // seconds into the animation
    int intValue = 0;
    float floatValue = 0;
    std::string_view stringValue;
};

} // namespace engine
