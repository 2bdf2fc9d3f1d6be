/*
 * Maps restart types to scene names; all but the two modes give Scene1.
 */
#include "game/frame/RestartType.h"

namespace game {

const char* SceneForRestart(RestartType type) {
    switch (type) {
    case RestartType::RT_Feeding: return "Feeding";
    case RestartType::RT_Football: return "Football";
    default: return "Scene1";
    }
}

} // namespace game
