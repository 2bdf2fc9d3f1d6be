/*
 * Builds the outline of the visible part of an image in unit-square coordinates. BuildFillFan
 * clamps the amount, then picks a box for straight fills or a pie slice for radial ones. The slice
 * comes from measuring how far each corner lies along the sweep and keeping those the sweep has
 * passed.
 */
#include "engine/render/FillGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

constexpr float kTwoPi = 6.28318530717958647692f;

void Box(float x0, float y0, float x1, float y1, std::vector<Vec2>& fan) {
    fan.push_back({x0, y0});
    fan.push_back({x1, y0});
    fan.push_back({x1, y1});
    fan.push_back({x0, y1});
}

Vec2 StartDirection(FillOrigin origin) {
    switch (origin) {
    case FillOrigin::Left: return {-1, 0};
    case FillOrigin::Right: return {1, 0};
    case FillOrigin::Bottom: return {0, -1};
    case FillOrigin::Top: break;
    }
    return {0, 1};
}

// Direction swept `angle` from `start`, clockwise or not.
Vec2 Swept(Vec2 start, float angle, bool clockwise) {
    const float a = clockwise ? -angle : angle;
    const float c = std::cos(a), s = std::sin(a);
    return {start.x * c - start.y * s, start.x * s + start.y * c};
}

// How far `direction` lies from `start` in the sweep direction, in [0, 2 pi).
float SweepAngle(Vec2 start, Vec2 direction, bool clockwise) {
    float angle = std::atan2(start.x * direction.y - start.y * direction.x, start.Dot(direction));
    if (clockwise) angle = -angle;
    return angle < 0 ? angle + kTwoPi : angle;
}

// Where a ray from the centre leaves the unit square.
Vec2 OnEdge(Vec2 direction) {
    // Scaling the larger component to 0.5 lands on the square's side: (1, 0) gives (1, 0.5). A
    // unit-length direction keeps the divisor above zero.
    const float reach = 0.5f / std::max(std::abs(direction.x), std::abs(direction.y));
    return {0.5f + direction.x * reach, 0.5f + direction.y * reach};
}

void Radial(FillOrigin origin, bool clockwise, float amount, std::vector<Vec2>& fan) {
    const Vec2 start = StartDirection(origin);
    const float sweep = amount * kTwoPi;
    std::array<std::pair<float, Vec2>, 4> corners;
    const std::array<Vec2, 4> offsets = {Vec2{0.5f, 0.5f}, Vec2{0.5f, -0.5f}, Vec2{-0.5f, -0.5f}, Vec2{-0.5f, 0.5f}};
    for (size_t i = 0; i < 4; ++i) corners[i] = {SweepAngle(start, offsets[i], clockwise), offsets[i]};
    // The fan needs its rim points in sweep order, which changes with the origin and the
    // direction.
    std::sort(corners.begin(), corners.end(), [](const auto& l, const auto& r) { return l.first < r.first; });

    fan.push_back({0.5f, 0.5f});
    fan.push_back(OnEdge(start));
    for (const auto& [angle, offset] : corners) {
        // From Top, clockwise, at 0.25 the sweep is 90 degrees. Only the top-right corner, at 45,
        // is passed, so the rim runs (0.5, 1), (1, 1), (1, 0.5).
        if (angle < sweep) fan.push_back({0.5f + offset.x, 0.5f + offset.y});
    }
    fan.push_back(OnEdge(Swept(start, sweep, clockwise)));
}

} // namespace

void BuildFillFan(FillMethod method, FillOrigin origin, bool clockwise, float amount, std::vector<Vec2>& fan) {
    fan.clear();
    const float a = std::clamp(amount, 0.0f, 1.0f);
    // Written as a negation so that NaN, which passes through the clamp, also leaves the fan
    // empty.
    if (!(a > 0)) return;
    switch (method) {
    case FillMethod::Horizontal:
        // Any origin but Right fills from the left.
        if (origin == FillOrigin::Right) Box(1 - a, 0, 1, 1, fan);
        else Box(0, 0, a, 1, fan);
        return;
    case FillMethod::Vertical:
        if (origin == FillOrigin::Top) Box(0, 1 - a, 1, 1, fan);
        else Box(0, 0, 1, a, fan);
        return;
    case FillMethod::Radial360: Radial(origin, clockwise, a, fan); return;
    }
}

} // namespace engine
