/*
 * Works out where an element lies in two stages: layout gives an upright rectangle from the
 * parent's rectangle, and a matrix then carries it to where it is shown. Place does one such step
 * for one node; GetPlacement repeats it from the canvas down, and the router does the same during
 * its own descent. Nothing is stored, so changed fields count from the next query.
 */
#include "engine/ui/UiRect.h"

#include <cmath>
#include <vector>

#include "engine/ui/Canvas.h"

namespace engine {

void UiRect::SetOffsetMin(Vec2 offset) {
    // Moves only the bottom-left corner. With pivot 0.5, size 100 and position 0, going from -50
    // to -30 gives size 80 and position 10, so the other corner stays at 50.
    const Vec2 change = offset - GetOffsetMin();
    sizeDelta -= change;
    anchoredPosition += Scale(change, Vec2{1, 1} - pivot);
}

void UiRect::SetOffsetMax(Vec2 offset) {
    const Vec2 change = offset - GetOffsetMax();
    sizeDelta += change;
    anchoredPosition += Scale(change, pivot);
}

CanvasRect UiRect::RectIn(const CanvasRect& parent) const {
    // With equal anchors the size is sizeDelta itself; with anchors apart it is added to the span
    // between them. Anchors 0 and 1 in a 750 wide parent with sizeDelta -40 give 710.
    const Vec2 low = parent.Min() + Scale(parent.Size(), anchorMin);
    const Vec2 high = parent.Min() + Scale(parent.Size(), anchorMax);
    const Vec2 min = low + GetOffsetMin();
    const Vec2 max = high + GetOffsetMax();
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

UiPlacement UiRect::Place(const Node& node, const UiPlacement& parent) {
    const auto* ui = node.GetComponent<UiRect>();
    const CanvasRect rect = ui != nullptr ? ui->RectIn(parent.rect) : parent.rect;
    const Vec2 pivot = ui != nullptr ? ui->pivot : Vec2{0.5f, 0.5f};
    const Vec2 pivotPoint = rect.Min() + Scale(rect.Size(), pivot);
    // Read right to left: the pivot goes to the origin, the box is scaled and rotated there, then
    // moved back with localPosition added.
    const Affine2 aboutPivot =
        Affine2::Make(pivotPoint + node.localPosition.XY(), node.localRotation, node.localScale.XY()) *
        Affine2{1, 0, 0, 1, -pivotPoint.x, -pivotPoint.y};
    return {rect, parent.visual * aboutPivot};
}

UiPlacement UiRect::GetPlacement() const {
    std::vector<const Node*> chain;
    const Node* top = GetNode();
    while (top != nullptr && top->GetComponent<Canvas>() == nullptr) {
        chain.push_back(top);
        top = top->GetParent();
    }
    UiPlacement placement;
    if (top != nullptr) placement.rect = top->GetComponent<Canvas>()->GetRect();
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) placement = Place(**it, placement);
    return placement;
}

std::array<Vec2, 4> UiRect::GetCanvasCorners() const {
    const UiPlacement p = GetPlacement();
    const Vec2 min = p.rect.Min(), max = p.rect.Max();
    return {p.visual.Apply(min), p.visual.Apply({max.x, min.y}), p.visual.Apply(max), p.visual.Apply({min.x, max.y})};
}

Canvas* UiRect::GetCanvas() const { return GetNode() != nullptr ? Canvas::Of(*GetNode()) : nullptr; }

bool UiRect::ContainsScreenPoint(Vec2 screenPoint) const {
    const Canvas* canvas = GetCanvas();
    return canvas != nullptr && ContainsCanvasPoint(canvas->ScreenToCanvas(screenPoint));
}

bool UiRect::Hits(const UiPlacement& placement, Vec2 canvasPoint) {
    const Affine2& m = placement.visual;
    // The matrix inverse falls back to identity when singular, which would hit at full size.
    if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;
    // The point is taken back into layout space, where the box is upright even if shown rotated.
    return placement.rect.Contains(m.Inverse().Apply(canvasPoint));
}

} // namespace engine
