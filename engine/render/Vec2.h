#pragma once
// The vector is shared with the scene graph.
#include "engine/core/Vec.h"
