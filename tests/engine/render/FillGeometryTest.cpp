/*
 * Checks that a fill method, origin, direction and amount become a triangle fan over the unit
 * square with the right area in the right place. Each table case builds a fan, sums its triangles
 * with FanArea and compares its bounding box, so a shape of the right size in the wrong place
 * still fails. One output vector serves all the calls of a test, so BuildFillFan has to replace
 * the old points rather than append to them.
 */
#include "engine/render/FillGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine::test {
namespace {

// Sums the triangles that share fan[0]. The absolute value makes clockwise and anticlockwise fans
// count alike, and testing i + 1 instead of size() - 1 keeps the unsigned arithmetic from wrapping
// on an empty fan, which gives 0.
float FanArea(const std::vector<Vec2>& fan) {
    float area = 0;
    for (size_t i = 1; i + 1 < fan.size(); ++i) {
        const Vec2 a = fan[i] - fan[0], b = fan[i + 1] - fan[0];
        area += std::abs(a.x * b.y - a.y * b.x) * 0.5f;
    }
    return area;
}

struct FillCase {
    const char* name;
    FillMethod method;
    FillOrigin origin;
    bool clockwise;
    float amount;
    float area;
    Vec2 boundsMin, boundsMax; // of the shown part
};

TEST(FillGeometry, ShowsTheRightShareOfTheRightPart) {
    // The wedge is a triangle 0.5 high and 0.5 * tan(36 degrees) = 0.363 wide, so its area is
    // 0.0908; 4 * tenth gives that width back for the bounds.
    const float tenth = 0.125f * std::tan(0.2f * 3.14159265f); // a 36 degree wedge from the top edge's middle
    const FillCase cases[] = {
        {"left half", FillMethod::Horizontal, FillOrigin::Left, true, 0.5f, 0.5f, {0, 0}, {0.5f, 1}},
        {"from the right", FillMethod::Horizontal, FillOrigin::Right, true, 0.3f, 0.3f, {0.7f, 0}, {1, 1}},
        {"from the bottom", FillMethod::Vertical, FillOrigin::Bottom, true, 0.25f, 0.25f, {0, 0}, {1, 0.25f}},
        {"from the top", FillMethod::Vertical, FillOrigin::Top, true, 0.4f, 0.4f, {0, 0.6f}, {1, 1}},
        {"radial half clockwise", FillMethod::Radial360, FillOrigin::Top, true, 0.5f, 0.5f, {0.5f, 0}, {1, 1}},
        {"radial half anticlockwise", FillMethod::Radial360, FillOrigin::Top, false, 0.5f, 0.5f, {0, 0}, {0.5f, 1}},
        {"radial quarter", FillMethod::Radial360, FillOrigin::Top, true, 0.25f, 0.25f, {0.5f, 0.5f}, {1, 1}},
        {"radial eighth", FillMethod::Radial360, FillOrigin::Top, true, 0.125f, 0.125f, {0.5f, 0.5f}, {1, 1}},
        {"radial tenth", FillMethod::Radial360, FillOrigin::Top, true, 0.1f, tenth, {0.5f, 0.5f}, {0.5f + 4 * tenth, 1}},
        {"radial from the left", FillMethod::Radial360, FillOrigin::Left, true, 0.5f, 0.5f, {0, 0.5f}, {1, 1}},
        {"radial three quarters", FillMethod::Radial360, FillOrigin::Top, true, 0.75f, 0.75f, {0, 0}, {1, 1}},
        {"radial full", FillMethod::Radial360, FillOrigin::Top, true, 1.0f, 1.0f, {0, 0}, {1, 1}},
        {"over one is full", FillMethod::Horizontal, FillOrigin::Left, true, 1.5f, 1.0f, {0, 0}, {1, 1}},
    };
    std::vector<Vec2> fan;
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        BuildFillFan(c.method, c.origin, c.clockwise, c.amount, fan);
        ASSERT_GE(fan.size(), 3u);
        EXPECT_NEAR(FanArea(fan), c.area, 1e-4f);
        Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
        for (Vec2 p : fan) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        EXPECT_NEAR(lo.x, c.boundsMin.x, 1e-4f);
        EXPECT_NEAR(lo.y, c.boundsMin.y, 1e-4f);
        EXPECT_NEAR(hi.x, c.boundsMax.x, 1e-4f);
        EXPECT_NEAR(hi.y, c.boundsMax.y, 1e-4f);
    }
}

TEST(FillGeometry, NothingShowsAtZero) {
    // Starts with a stale point, so an early return that left the vector uncleared would fail.
    std::vector<Vec2> fan{{1, 2}};
    for (FillMethod method : {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial360}) {
        BuildFillFan(method, FillOrigin::Top, true, 0.0f, fan);
        EXPECT_TRUE(fan.empty());
        BuildFillFan(method, FillOrigin::Top, true, -0.2f, fan);
        EXPECT_TRUE(fan.empty());
    }
}

} // namespace
} // namespace engine::test
