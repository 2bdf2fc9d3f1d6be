#pragma once
#include "engine/render/DrawItems.h"

namespace engine {

// What every drawn component shares: where it sorts, how it blends, and how masks clip it.
struct DrawSettings {
    int sortingLayer = 0;
    int sortingOrder = 0;
    BlendMode blend = BlendMode::Alpha;
    MaskInteraction maskInteraction = MaskInteraction::None;
    int maskId = 1;

    DrawState ToState() const {
        DrawState s;
        s.layer = sortingLayer;
        s.order = sortingOrder;
        s.blend = blend;
        s.maskInteraction = maskInteraction;
        s.maskId = maskId;
        return s;
    }
};

} // namespace engine
