/*
 * Lays a smooth curve through a list of points and finds places on it by fraction of its length.
 * SetPoints filters the points and calls Measure, which builds one cubic piece per chord and a
 * table of running lengths. Locate searches that table to turn a fraction into a piece and a
 * parameter within it, for the position and direction queries to evaluate. Pieces, table and
 * length all derive from the points, so a change of points needs a new Measure.
 */
#include "engine/path/Curve.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Infinity and NaN both become 0, so an infinite fraction means the start and not the end.
float Clamp01(float f) { return std::isfinite(f) ? std::clamp(f, 0.0f, 1.0f) : 0.0f; }

// Centripetal knot step between two points; never zero, as repeated points are dropped.
float Knot(Vec2 a, Vec2 b) { return std::max(std::sqrt(Vec2::Distance(a, b)), 1e-6f); }
} // namespace

// Cubic Hermite form: u = 0 gives p1 and u = 1 gives p2, with m1 and m2 as the tangents there.
Vec2 Curve::Piece::At(float u) const {
    const float u2 = u * u, u3 = u2 * u;
    return p1 * (2 * u3 - 3 * u2 + 1) + m1 * (u3 - 2 * u2 + u) + p2 * (-2 * u3 + 3 * u2) + m2 * (u3 - u2);
}

Vec2 Curve::Piece::Derivative(float u) const {
    const float u2 = u * u;
    return p1 * (6 * u2 - 6 * u) + m1 * (3 * u2 - 4 * u + 1) + p2 * (-6 * u2 + 6 * u) + m2 * (3 * u2 - 2 * u);
}

void Curve::SetPoints(std::vector<Vec2> given, bool isClosed) {
    points.clear();
    for (const Vec2& p : given) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        if (points.empty() || Vec2::Distance(points.back(), p) > 1e-6f) points.push_back(p);
    }
    // Indices wrap on a closed curve, so a last point repeating the first would add a piece of no
    // length.
    if (isClosed && points.size() > 2 && Vec2::Distance(points.front(), points.back()) <= 1e-6f) points.pop_back();
    closed = isClosed && points.size() > 2;
    Measure();
}

void Curve::Measure() {
    pieces.clear();
    table.clear();
    length = 0;
    const size_t n = points.size();
    if (n < 2) return;
    // Open ends get a mirrored neighbour, so a curve leaves its end points heading along its
    // first and last chord.
    auto point = [&](long i) -> Vec2 {
        // The second modulo keeps negative indices in range: with n = 4, index -1 becomes 3.
        if (closed) return points[size_t((i % long(n) + long(n)) % long(n))];
        if (i < 0) return points[0] * 2 - points[1];
        if (i >= long(n)) return points[n - 1] * 2 - points[n - 2];
        return points[size_t(i)];
    };
    const size_t count = closed ? n : n - 1;
    for (size_t k = 0; k < count; ++k) {
        const long i = long(k);
        const Vec2 p0 = point(i - 1), p1 = point(i), p2 = point(i + 1), p3 = point(i + 2);
        const float t01 = Knot(p0, p1), t12 = Knot(p1, p2), t23 = Knot(p2, p3);
        // Multiplying by t12 rescales the tangent from knot spacing to the piece's own 0 to 1
        // parameter.
        const Vec2 m1 = ((p1 - p0) / t01 - (p2 - p0) / (t01 + t12) + (p2 - p1) / t12) * t12;
        const Vec2 m2 = ((p2 - p1) / t12 - (p3 - p1) / (t12 + t23) + (p3 - p2) / t23) * t12;
        pieces.push_back({p1, p2, m1, m2});
    }
    table.reserve(pieces.size() * samplesPerPiece + 1);
    // The leading 0 makes table[k * samplesPerPiece] the length at the start of piece k.
    table.push_back(0);
    for (const Piece& piece : pieces) {
        Vec2 previous = piece.At(0);
        for (int s = 1; s <= samplesPerPiece; ++s) {
            const Vec2 next = piece.At(float(s) / samplesPerPiece);
            length += Vec2::Distance(previous, next);
            table.push_back(length);
            previous = next;
        }
    }
}

Curve::Place Curve::Locate(float fraction) const {
    if (pieces.empty()) return {};
    const float wanted = Clamp01(fraction) * length;
    // The first sample at or past the wanted length; the place lies in the chord before it.
    const auto it = std::lower_bound(table.begin() + 1, table.end(), wanted);
    const size_t sample = it == table.end() ? table.size() - 1 : size_t(it - table.begin());
    const float before = table[sample - 1], after = table[sample];
    const float within = after > before ? (wanted - before) / (after - before) : 0;
    // With 8 samples per piece, sample 11 falls in piece 1 after 2 whole steps; halfway through
    // its chord, u is 2.5 / 8 = 0.3125.
    const size_t piece = (sample - 1) / samplesPerPiece;
    const float step = float((sample - 1) % samplesPerPiece) + std::clamp(within, 0.0f, 1.0f);
    return {std::min(piece, pieces.size() - 1), step / samplesPerPiece};
}

Vec2 Curve::PositionAt(float fraction) const {
    if (pieces.empty()) return points.empty() ? Vec2{} : points.front();
    const Place place = Locate(fraction);
    return pieces[place.piece].At(place.u);
}

Vec2 Curve::DirectionAt(float fraction) const {
    if (pieces.empty()) return {0, 1};
    const Place place = Locate(fraction);
    const Piece& piece = pieces[place.piece];
    Vec2 d = piece.Derivative(place.u);
    if (d.Length() < 1e-6f) d = piece.p2 - piece.p1; // a cusp: the chord stands in
    const float l = d.Length();
    return l > 0 ? d / l : Vec2{0, 1};
}

float Curve::HeadingAt(float fraction) const { return HeadingOf(DirectionAt(fraction)); }

float Curve::HeadingOf(Vec2 direction) {
    if (direction.x == 0 && direction.y == 0) return 0;
    // Up (0, 1) is 0, right (1, 0) is -90 and left is 90. Down comes out as -180 and is wrapped to
    // 180, keeping results above -180 and up to 180.
    float heading = std::atan2(direction.y, direction.x) * kRadToDeg - 90;
    if (heading <= -180) heading += 360;
    return heading;
}

} // namespace engine
