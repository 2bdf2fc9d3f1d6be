#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/Vec.h"

namespace engine {

// A smooth curve through its control points: a centripetal Catmull-Rom spline (each piece between
// two neighbouring points is a cubic that passes through both; centripetal knots keep it from
// looping or overshooting where points bunch up). Open curves end at their first and last point;
// a closed curve also joins the last point back to the first.
//
// The curve is measured once, when its points are set: an arc-length table of `samplesPerPiece`
// chords per piece. Every query is by fraction of the length (0 at the start, 1 at the end;
// values outside are clamped), so equal steps of fraction are equal steps along the curve.
//
// Heading is this engine's rotation convention: the angle in degrees, counter-clockwise, that turns
// a node's up axis (+y) onto the direction of travel. A curve running towards +x has heading -90,
// one running towards +y has heading 0.
class Curve {
public:
    static constexpr int samplesPerPiece = 48;

    Curve() = default;
    explicit Curve(std::vector<Vec2> points, bool closed = false) { SetPoints(std::move(points), closed); }

    // Repeated neighbouring points are dropped; the curve is measured here.
    void SetPoints(std::vector<Vec2> points, bool closed = false);
    const std::vector<Vec2>& Points() const { return points; }
    bool IsClosed() const { return closed; }

    float Length() const { return length; }
    Vec2 PositionAt(float fraction) const;
    Vec2 DirectionAt(float fraction) const; // unit vector along the direction of travel
    float HeadingAt(float fraction) const;

    // The heading of a direction (see above); (0, 0) has heading 0.
    static float HeadingOf(Vec2 direction);

private:
    struct Place {
        size_t piece = 0;
        float u = 0; // 0..1 within the piece
    };
    struct Piece {
        Vec2 p1, p2, m1, m2; // cubic Hermite form of one Catmull-Rom piece
        Vec2 At(float u) const;
        Vec2 Derivative(float u) const;
    };

    void Measure();
    Place Locate(float fraction) const;
    size_t PieceCount() const { return pieces.size(); }

    std::vector<Vec2> points;
    bool closed = false;
    std::vector<Piece> pieces;
    std::vector<float> table; // length at each sample, samplesPerPiece per piece plus the end
    float length = 0;
};

} // namespace engine
