/*
 * Registers bodies and colliders with the current world's physics as they switch on and off, and
 * turns each collider shape into convex pieces in world space. Pieces are built afresh from the
 * node's transform at each call, so a moved node needs no update here.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/physics2d/Collider.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine {

void Rigidbody2D::OnEnable() {
    if (Physics2D* physics = Physics2D::Current()) physics->Add(*this);
}

void Rigidbody2D::OnDisable() {
    if (Physics2D* physics = Physics2D::Current()) physics->Remove(*this);
}

void Collider::OnEnable() {
    if (Physics2D* physics = Physics2D::Current()) physics->Add(*this);
}

void Collider::OnDisable() {
    if (Physics2D* physics = Physics2D::Current()) physics->Remove(*this);
}

Rigidbody2D* Collider::GetAttachedBody() const {
    return GetNode() != nullptr ? GetNode()->GetComponentInParent<Rigidbody2D>() : nullptr;
}

void CircleCollider::GetPieces(std::vector<ShapePiece>& out, Vec2 sweep) const {
    const Node& node = Owner();
    const Vec3 scale = node.GetLossyScale();
    ShapePiece piece;
    // The larger axis wins, so the shape stays a circle: radius 0.5 under scale (2, -3) gives 1.5.
    piece.radius = radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
    const Vec2 centre = node.TransformPoint(offset);
    // The start of the path goes in first, so the last point is the present centre, which
    // RayDistance relies on.
    if (sweep.x != 0 || sweep.y != 0) {
        piece.points[piece.count++] = centre - sweep;
    }
    piece.points[piece.count++] = centre;
    out.push_back(piece);
}

void BoxCollider::GetPieces(std::vector<ShapePiece>& out, Vec2) const {
    const Node& node = Owner();
    const Vec2 h = size * 0.5f;
    ShapePiece piece;
    piece.count = 4;
    // Listed around the rim, since Inside and Edge take neighbouring entries as the ends of an
    // edge.
    const Vec2 corners[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    for (int i = 0; i < 4; ++i) piece.points[i] = node.TransformPoint(offset + corners[i]);
    out.push_back(piece);
}

void EdgeCollider::GetPieces(std::vector<ShapePiece>& out, Vec2) const {
    const Node& node = Owner();
    const size_t n = points.size();
    if (n < 2) return;
    // Two points give one edge even when closed, as the way back would repeat it; four give three
    // open or four closed.
    const size_t edges = closed && n > 2 ? n : n - 1;
    for (size_t i = 0; i < edges; ++i) {
        ShapePiece piece;
        piece.count = 2;
        piece.points[0] = node.TransformPoint(offset + points[i]);
        piece.points[1] = node.TransformPoint(offset + points[(i + 1) % n]);
        out.push_back(piece);
    }
}

} // namespace engine
