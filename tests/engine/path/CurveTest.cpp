#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/path/Curve.h"
#include "engine/path/ScenePath.h"

using namespace engine;

namespace {
void ExpectNear(Vec2 a, Vec2 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
}

// Headings compared round the circle: 180 and -180 are the same heading.
float AngleGap(float a, float b) { return std::fabs(std::remainder(a - b, 360.0f)); }

std::vector<Vec2> CirclePoints(int count, float r) {
    std::vector<Vec2> points;
    for (int i = 0; i < count; ++i) {
        const float a = 2 * kPi * float(i) / float(count);
        points.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return points;
}
} // namespace

TEST(Curve, StraightLineIsMeasuredExactly) {
    const Curve line({{0, 0}, {3, 4}});
    EXPECT_NEAR(line.Length(), 5, 1e-4f);
    ExpectNear(line.PositionAt(0.5f), {1.5f, 2});
    ExpectNear(line.DirectionAt(0.2f), {0.6f, 0.8f});
    EXPECT_NEAR(line.HeadingAt(0.7f), std::atan2(4.0f, 3.0f) * kRadToDeg - 90, 1e-3f);
}

// Points bunched at one end: fractions still step evenly along the line, not by point.
TEST(Curve, FractionsAreOfTheLengthNotOfThePoints) {
    const Curve line({{0, 0}, {1, 0}, {1, 0}, {8, 0}});
    EXPECT_EQ(line.Points().size(), 3u) << "the repeated point is dropped";
    EXPECT_NEAR(line.Length(), 8, 1e-3f);
    for (float f : {0.1f, 0.25f, 0.5f, 0.9f}) {
        ExpectNear(line.PositionAt(f), {8 * f, 0}, 1e-3f);
        EXPECT_NEAR(line.HeadingAt(f), -90, 1e-2f) << f;
    }
}

TEST(Curve, FractionsOutsideAreClamped) {
    const Curve line({{1, 1}, {1, 5}});
    struct Case {
        float fraction;
        Vec2 at;
    };
    for (const Case& c : {Case{-0.5f, {1, 1}}, Case{0, {1, 1}}, Case{1, {1, 5}}, Case{7, {1, 5}},
                          Case{NAN, {1, 1}}, Case{INFINITY, {1, 1}}}) {
        ExpectNear(line.PositionAt(c.fraction), c.at);
        EXPECT_NEAR(line.HeadingAt(c.fraction), 0, 1e-3f) << "running up is heading 0";
    }
}

// A closed curve through sixteen points of a circle of radius 2 is that circle, to within
// a fraction of a percent, and runs counter-clockwise from the first point.
TEST(Curve, ClosedCircleHasTheCircleLengthAndHeadings) {
    const Curve circle(CirclePoints(16, 2), true);
    EXPECT_TRUE(circle.IsClosed());
    EXPECT_NEAR(circle.Length(), 4 * kPi, 4 * kPi * 0.002f);
    struct Case {
        float fraction;
        Vec2 at;
        float heading;
    };
    for (const Case& c : {Case{0, {2, 0}, 0}, Case{0.25f, {0, 2}, 90}, Case{0.5f, {-2, 0}, 180},
                          Case{0.75f, {0, -2}, -90}, Case{1, {2, 0}, 0}}) {
        ExpectNear(circle.PositionAt(c.fraction), c.at, 0.01f);
        EXPECT_LT(AngleGap(circle.HeadingAt(c.fraction), c.heading), 0.5f) << c.fraction;
    }
    for (int i = 0; i <= 100; ++i) EXPECT_NEAR(circle.PositionAt(i / 100.0f).Length(), 2, 0.01f) << i;
}

// Open, the same points make a curve that stops at the last point and does not close up.
TEST(Curve, OpenArcEndsAtItsLastPoint) {
    std::vector<Vec2> half;
    for (int i = 0; i <= 8; ++i) half.push_back(Vec2{std::cos(kPi * i / 8), std::sin(kPi * i / 8)} * 3);
    const Curve arc(half);
    EXPECT_NEAR(arc.Length(), 3 * kPi, 3 * kPi * 0.003f);
    ExpectNear(arc.PositionAt(1), {-3, 0}, 1e-3f);
    EXPECT_LT(AngleGap(arc.HeadingAt(0.5f), 90), 0.5f);
}

TEST(Curve, TooFewPointsHaveNoLength) {
    const Curve none;
    EXPECT_EQ(none.Length(), 0);
    ExpectNear(none.PositionAt(0.5f), {0, 0});
    const Curve one({{2, 3}, {2, 3}});
    EXPECT_EQ(one.Length(), 0);
    ExpectNear(one.PositionAt(0.9f), {2, 3});
    EXPECT_EQ(one.HeadingAt(0.9f), 0);
}

// In the scene the curve follows its node: moved, turned a quarter and doubled.
TEST(ScenePath, AnswersInWorldUnits) {
    World world;
    Node* node = world.CreateNode("pod");
    node->localPosition = {10, 0, 0};
    node->localRotation = 90;
    node->localScale = {2, 2, 1};
    auto* path = node->AddComponent<ScenePath>();
    path->curve.SetPoints({{0, 0}, {3, 0}});
    EXPECT_NEAR(path->WorldLength(), 6, 1e-4f);
    const Vec3 end = path->WorldPositionAt(1);
    EXPECT_NEAR(end.x, 10, 1e-4f);
    EXPECT_NEAR(end.y, 6, 1e-4f);
    EXPECT_NEAR(path->WorldHeadingAt(0.5f), 0, 1e-3f) << "locally towards +x, in the world up";
}
