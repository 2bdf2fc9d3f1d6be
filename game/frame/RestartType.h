#pragma once
#include <cstdint>

namespace game {

// What the level scene shows first after a scene switch.
enum class RestartType : int32_t {
    RT_None = 0,
    RT_Skins = 1,
    RT_Gameplay = 2,
    RT_Levels = 3,
    RT_Feeding = 4,
    RT_Football = 5,
};

const char* SceneForRestart(RestartType type);

} // namespace game
