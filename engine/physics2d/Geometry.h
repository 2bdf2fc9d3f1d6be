#pragma once
#include <optional>

#include "engine/core/Vec.h"

namespace engine {

// A convex piece with a rounded rim: a point (a circle), a segment (an edge, or a circle swept
// over a step), or a quad (a box), grown by `radius`. Every collider shape is made of these.
struct ShapePiece {
    Vec2 points[4];
    int count = 0;
    float radius = 0;
};

// Smallest distance between the pieces' cores (radii not counted); 0 when they cross.
float CoreDistance(const ShapePiece& a, const ShapePiece& b);
inline bool Overlaps(const ShapePiece& a, const ShapePiece& b) {
    return CoreDistance(a, b) <= a.radius + b.radius;
}

// Distance along a ray (unit direction) to the first point of the piece, within maxDistance.
std::optional<float> RayDistance(const ShapePiece& piece, Vec2 origin, Vec2 direction, float maxDistance);

float PointSegmentDistance(Vec2 p, Vec2 a, Vec2 b);

} // namespace engine
