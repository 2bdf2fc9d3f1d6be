/*
 * Checks the distance, overlap and ray functions on small hand-made shapes whose answers can be
 * worked out on paper. A shape is a core of one or more points plus a radius round it, and the
 * helpers build circles, thick segments and unit boxes in that form.
 */
#include <gtest/gtest.h>

#include "engine/physics2d/Geometry.h"

using namespace engine;

namespace {
ShapePiece Point(Vec2 p, float r) {
    ShapePiece s;
    s.points[s.count++] = p;
    s.radius = r;
    return s;
}
// Adds a second core point to a circle, which gives a capsule, or a bare line when the radius is
// 0.
ShapePiece Segment(Vec2 a, Vec2 b, float r = 0) {
    ShapePiece s = Point(a, r);
    s.points[s.count++] = b;
    return s;
}
// A unit box centred on `c`, turned 45 degrees when asked.
ShapePiece Box(Vec2 c, bool diamond = false) {
    ShapePiece s;
    s.count = 4;
    const Vec2 square[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    // The corners of the same box after the turn: half its diagonal is the root of 0.5, about
    // 0.7071. Both lists run counter-clockwise.
    const Vec2 turned[4] = {{0, -0.7071f}, {0.7071f, 0}, {0, 0.7071f}, {-0.7071f, 0}};
    for (int i = 0; i < 4; ++i) s.points[i] = c + (diamond ? turned[i] : square[i]);
    return s;
}
} // namespace

TEST(Geometry, CoreDistanceBetweenPointsSegmentsAndBoxes) {
    // The radii here are all 0, so the numbers are plain distances between the cores. For the box
    // corner at (0.5, 0.5) and the point (1.5, 1.5) that is the root of 2.
    const struct {
        const char* what;
        ShapePiece a, b;
        float distance;
    } cases[] = {
        {"point inside a box", Point({0.2f, 0.1f}, 0), Box({0, 0}), 0},
        {"point beside a box", Point({2, 0}, 0), Box({0, 0}), 1.5f},
        {"point off a box's corner", Point({1.5f, 1.5f}, 0), Box({0, 0}), 1.41421f},
        {"point beside a diamond's tip", Point({1.7071f, 0}, 0), Box({0, 0}, true), 1},
        {"segment through a box, both ends outside", Segment({-3, 0}, {3, 0}), Box({0, 0}), 0},
        {"segment passing above a box", Segment({-3, 2}, {3, 2}), Box({0, 0}), 1.5f},
        {"crossing segments", Segment({-1, -1}, {1, 1}), Segment({-1, 1}, {1, -1}), 0},
        {"parallel segments", Segment({0, 0}, {2, 0}), Segment({0, 0.5f}, {2, 0.5f}), 0.5f},
        {"segment end to point", Segment({0, 0}, {1, 0}), Point({3, 0}, 0), 2},
        {"boxes apart", Box({0, 0}), Box({3, 0}), 2},
        {"box inside a box's corner", Box({0.8f, 0.8f}), Box({0, 0}), 0},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(CoreDistance(c.a, c.b), c.distance, 1e-3f) << c.what;
        // The distance must not depend on which shape comes first.
        EXPECT_NEAR(CoreDistance(c.b, c.a), c.distance, 1e-3f) << c.what << " (swapped)";
    }
}

TEST(Geometry, OverlapCountsTheRims) {
    // The box face is at 0.5, so the centre is 0.7 away, within the radius of 0.75. The next line
    // moves it to 0.8, just out of reach.
    EXPECT_TRUE(Overlaps(Point({1.2f, 0}, 0.75f), Box({0, 0})));
    EXPECT_FALSE(Overlaps(Point({1.3f, 0}, 0.75f), Box({0, 0})));
    // A circle swept from one side of an edge to the other meets it though neither end does.
    EXPECT_TRUE(Overlaps(Segment({-1, 0}, {1, 0}, 0.1f), Segment({0, -1}, {0, 1})));
    EXPECT_FALSE(Overlaps(Point({1, 0}, 0.1f), Segment({0, -1}, {0, 1})));
}

TEST(Geometry, RayDistanceToBoxesEdgesAndCircles) {
    const Vec2 right{1, 0};
    // The near face is at 3 - 0.5 = 2.5, which is why a reach of 2.4 finds nothing.
    EXPECT_NEAR(*RayDistance(Box({3, 0}), {0, 0}, right, 10), 2.5f, 1e-4f);
    EXPECT_FALSE(RayDistance(Box({3, 0}), {0, 0}, right, 2.4f)); // beyond the reach
    EXPECT_FALSE(RayDistance(Box({-3, 0}), {0, 0}, right, 10));  // behind
    EXPECT_EQ(*RayDistance(Box({0, 0}), {0.1f, 0}, right, 10), 0); // from inside
    EXPECT_NEAR(*RayDistance(Segment({2, -1}, {2, 1}), {0, 0}, right, 10), 2, 1e-4f);
    EXPECT_NEAR(*RayDistance(Point({4, 0}, 0.5f), {0, 0}, right, 10), 3.5f, 1e-4f);
    // The ray passes 1 below the centre, outside the radius of 0.5.
    EXPECT_FALSE(RayDistance(Point({4, 1}, 0.5f), {0, 0}, right, 10));
}
