#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Vec.h"
#include "engine/ui/CanvasRect.h"

namespace engine {

class Canvas;

// Where an element sits: its layout rectangle, and the map from layout space to where it is
// actually shown on the canvas (node scale, rotation and position of it and its ancestors).
struct UiPlacement {
    CanvasRect rect;
    Affine2 visual;
};

// A UI element's box, laid out against its parent's box, all in canvas units with y up.
// Anchors pick two points of the parent (0..1); offsetMin / offsetMax are the distances of this
// box's bottom-left and top-right corners from them. anchoredPosition and sizeDelta are the same
// thing seen from the pivot. A node without a UiRect counts as filling its parent; the canvas
// node fills the canvas.
// The node's localScale and localRotation turn the box about its pivot and localPosition shifts
// it, after layout: they change what is drawn and hit, never the layout of siblings.
class UiRect : public Behaviour<UiRect> {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};
    bool raycastTarget = false; // takes pointer hits (and so blocks what lies under it)

    Vec2 GetOffsetMin() const { return anchoredPosition - Scale(sizeDelta, pivot); }
    Vec2 GetOffsetMax() const { return anchoredPosition + Scale(sizeDelta, Vec2{1, 1} - pivot); }
    void SetOffsetMin(Vec2 offset);
    void SetOffsetMax(Vec2 offset);
    void SetAnchors(Vec2 min, Vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }

    // The layout rectangle inside a given parent rectangle.
    CanvasRect RectIn(const CanvasRect& parent) const;
    // The layout rectangle on the canvas (scale and rotation left out). Empty outside a canvas.
    CanvasRect GetRect() const { return GetPlacement().rect; }
    UiPlacement GetPlacement() const;
    // The shown corners on the canvas: bottom-left, bottom-right, top-right, top-left.
    std::array<Vec2, 4> GetCanvasCorners() const;
    Canvas* GetCanvas() const;

    bool ContainsCanvasPoint(Vec2 canvasPoint) const { return Hits(GetPlacement(), canvasPoint); }
    bool ContainsScreenPoint(Vec2 screenPoint) const;

    // One step of layout: where `node` goes inside its parent's placement.
    static UiPlacement Place(const Node& node, const UiPlacement& parent);
    // Whether a shown canvas point falls on the placement; a box scaled to nothing has no area.
    static bool Hits(const UiPlacement& placement, Vec2 canvasPoint);

private:
    static Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
};

} // namespace engine
