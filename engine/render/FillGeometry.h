#pragma once
#include "engine/render/DrawItems.h"
#include "engine/render/Vec2.h"

#include <vector>

namespace engine {

// The shown part of a filled image as a triangle fan over the unit square ((0,0) bottom-left, (1,1) top-right):
// triangles are (fan[0], fan[i], fan[i+1]). Clears `fan`; leaves it empty when nothing shows.
void BuildFillFan(FillMethod method, FillOrigin origin, bool clockwise, float amount, std::vector<Vec2>& fan);

} // namespace engine
