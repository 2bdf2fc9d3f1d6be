#pragma once
// The affine map is shared with the scene graph.
#include "engine/core/Affine2.h"
