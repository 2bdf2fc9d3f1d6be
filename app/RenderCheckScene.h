#pragma once
#include "engine/core/World.h"

namespace app {

// A scene with every kind of drawing at once: sprites, a mesh, a line, text, a mask, a particle
// burst and a half-filled canvas image. The same frame is checked on every platform.
void RegisterRenderCheckScene(engine::World& world);
constexpr const char* renderCheckScene = "RenderCheck";

} // namespace app
