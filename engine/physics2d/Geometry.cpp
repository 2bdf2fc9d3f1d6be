/*
 * Holds the distance maths under contact tests and ray casts. Pieces are handled as bare points,
 * segments or convex polygons: CoreDistance looks for containment, then for crossing edges, then
 * takes the smallest corner-to-edge distance, and leaves the radii to its caller. RayDistance does
 * use the radius, and keeps the nearest hit within range.
 */
#include "engine/physics2d/Geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Solves a + r * t = c + s * u by cross products; the segments meet when both t and u lie in 0..1,
// ends included.
bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    const Vec2 r = b - a, s = d - c;
    const float denominator = Cross(r, s);
    if (std::fabs(denominator) < 1e-12f) return false; // parallel: the distance test covers touching
    const float t = Cross(c - a, s) / denominator;
    const float u = Cross(c - a, r) / denominator;
    return t >= 0 && t <= 1 && u >= 0 && u <= 1;
}

// Inside a convex polygon of three or more corners, wound either way.
bool Inside(Vec2 p, const ShapePiece& piece) {
    if (piece.count < 3) return false;
    bool negative = false, positive = false;
    for (int i = 0; i < piece.count; ++i) {
        // The sign tells which side of the edge p is on. Mixed signs mean outside; zero counts for
        // neither side, so a point on the rim is inside.
        const float side = Cross(piece.points[(i + 1) % piece.count] - piece.points[i], p - piece.points[i]);
        negative = negative || side < 0;
        positive = positive || side > 0;
    }
    return !(negative && positive);
}

// A lone point counts as one edge of zero length, and a segment as one edge rather than one there
// and one back.
int EdgeCount(const ShapePiece& piece) { return piece.count <= 2 ? 1 : piece.count; }

void Edge(const ShapePiece& piece, int i, Vec2& a, Vec2& b) {
    a = piece.points[i];
    b = piece.count == 1 ? a : piece.points[(i + 1) % piece.count];
}

// With a unit direction t is the distance. A ray parallel to the segment gives no hit, even when
// it runs along it.
std::optional<float> RaySegment(Vec2 origin, Vec2 direction, Vec2 a, Vec2 b) {
    const Vec2 s = b - a;
    const float denominator = Cross(direction, s);
    if (std::fabs(denominator) < 1e-12f) return std::nullopt;
    const float t = Cross(a - origin, s) / denominator;
    const float u = Cross(a - origin, direction) / denominator;
    if (t < 0 || u < 0 || u > 1) return std::nullopt;
    return t;
}

// Solves the quadratic for a unit direction and takes the nearer root. From 5 units left of the
// centre towards +x with radius 1: b = -5, c = 24, discriminant 1, so the hit is at 4. An origin
// inside gives 0.
std::optional<float> RayCircle(Vec2 origin, Vec2 direction, Vec2 centre, float radius) {
    const Vec2 m = origin - centre;
    const float c = m.Dot(m) - radius * radius;
    if (c <= 0) return 0.0f;
    const float b = m.Dot(direction);
    const float discriminant = b * b - c;
    if (b > 0 || discriminant < 0) return std::nullopt;
    return -b - std::sqrt(discriminant);
}
} // namespace

float PointSegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float length2 = ab.Dot(ab);
    // The zero-length case avoids dividing by zero; single-point pieces come through here with a
    // equal to b.
    const float t = length2 > 0 ? std::clamp((p - a).Dot(ab) / length2, 0.0f, 1.0f) : 0.0f;
    return Vec2::Distance(p, a + ab * t);
}

float CoreDistance(const ShapePiece& a, const ShapePiece& b) {
    if (a.count == 0 || b.count == 0) return INFINITY;
    // One corner of each is enough: a piece wholly within the other has all its corners inside,
    // and a partial overlap shows up as crossing edges below.
    if (Inside(a.points[0], b) || Inside(b.points[0], a)) return 0;
    float best = INFINITY;
    for (int i = 0; i < EdgeCount(a); ++i) {
        Vec2 a0, a1;
        Edge(a, i, a0, a1);
        for (int j = 0; j < EdgeCount(b); ++j) {
            Vec2 b0, b1;
            Edge(b, j, b0, b1);
            if (SegmentsCross(a0, a1, b0, b1)) return 0;
            // Segments that do not cross are closest at an end of one of them, so these four
            // distances cover the pair.
            best = std::min({best, PointSegmentDistance(a0, b0, b1), PointSegmentDistance(a1, b0, b1),
                             PointSegmentDistance(b0, a0, a1), PointSegmentDistance(b1, a0, a1)});
        }
    }
    return best;
}

std::optional<float> RayDistance(const ShapePiece& piece, Vec2 origin, Vec2 direction, float maxDistance) {
    std::optional<float> best;
    auto keep = [&](std::optional<float> t) {
        if (t && *t <= maxDistance && (!best || *t < *best)) best = t;
    };
    if (piece.radius > 0) {
        // Rounded pieces are circles in every query the game makes (sweeps exist only inside a step).
        keep(RayCircle(origin, direction, piece.points[piece.count - 1], piece.radius));
        return best;
    }
    if (Inside(origin, piece)) return 0.0f;
    for (int i = 0; i < EdgeCount(piece); ++i) {
        Vec2 a, b;
        Edge(piece, i, a, b);
        keep(RaySegment(origin, direction, a, b));
    }
    return best;
}

} // namespace engine
