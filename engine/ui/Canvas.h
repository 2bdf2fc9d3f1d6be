#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vec.h"
#include "engine/ui/CanvasRect.h"

namespace engine {

// The root of a screen-space UI. Content is laid out in canvas units; the canvas is scaled so
// its reference resolution fits the screen by width, by height, or a blend of the two.
// Screen pixels have their origin top-left with y down; canvas units bottom-left with y up.
class Canvas : public Behaviour<Canvas> {
public:
    Vec2 referenceResolution{750, 1334};
    float matchWidthOrHeight = 0; // 0 follows the width, 1 the height; between blends in log space
    int sortingOrder = 0;         // higher canvases are drawn and hit first

    // Screen pixels per canvas unit.
    float ScaleFactor() const; // for the current screen
    float ScaleFactorFor(Vec2 screenPixels) const;

    // The canvas size in canvas units: the screen divided by the scale factor.
    Vec2 CanvasSize() const;
    Vec2 CanvasSizeFor(Vec2 screenPixels) const;
    CanvasRect GetRect() const { return {0, 0, CanvasSize().x, CanvasSize().y}; }

    Vec2 ScreenToCanvas(Vec2 screenPoint) const;
    Vec2 CanvasToScreen(Vec2 canvasPoint) const;

    // The canvas a node lays out in: its own, or its nearest ancestor's. Null outside any canvas.
    static Canvas* Of(const Node& node);

    static Vec2 ScreenSize();
};

} // namespace engine
