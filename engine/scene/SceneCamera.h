#pragma once
#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace engine {

// The view of the world: centred on its node, showing orthographicSize world units above and
// below the centre. The first active one draws the screen.
class SceneCamera : public Behaviour<SceneCamera> {
public:
    float orthographicSize = 5;
    Color backgroundColor = Color::FromBytes(0x8E, 0xD6, 0xF5);
};

} // namespace engine
