/*
 * Checks easing curves twice: first by mapping single progress values, then through a playing
 * animation, where the curve shapes the body's height between keys.
 */
#include <gtest/gtest.h>

#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonCurve.h"
#include "tests/engine/skeleton/BirdRig.h"

namespace engine {
namespace {

struct CurveCase {
    const char* label;
    SkeletonCurve curve;
    float t;
    float expected;
};

// An unknown name fails the calling test without stopping it, as EXPECT_TRUE is not fatal.
SkeletonCurve Named(const char* name) {
    SkeletonCurve curve;
    EXPECT_TRUE(SkeletonCurve::FromName(name, curve)) << name;
    return curve;
}

TEST(SkeletonCurve, MapsProgressLikeTheReferenceValues) {
    // Bezier references come from a float64 bisection of the same cubic (CSS "ease" at 0.5 is 0.8024).
    const CurveCase cases[] = {
        {"linear", Named("linear"), 0.25f, 0.25f},
        {"stepped holds until the next key", Named("stepped"), 0.99f, 0.0f},
        {"easeIn", Named("easeIn"), 0.5f, 0.25f},
        {"easeOut", Named("easeOut"), 0.5f, 0.75f},
        {"easeInOut", Named("easeInOut"), 0.25f, 0.15625f},
        {"straight bezier", SkeletonCurve::Bezier(0, 0, 1, 1), 0.3f, 0.3f},
        {"css ease", SkeletonCurve::Bezier(0.25f, 0.1f, 0.25f, 1), 0.5f, 0.8024034f},
        {"css ease-in", SkeletonCurve::Bezier(0.42f, 0, 1, 1), 0.5f, 0.3153568f},
        {"overshooting bezier", SkeletonCurve::Bezier(0.5f, -0.5f, 0.5f, 1.5f), 0.25f, -0.0382149f},
        {"clamped below", Named("easeOut"), -1.0f, 0.0f},
        {"clamped above", Named("easeIn"), 2.0f, 1.0f},
    };
    // The named curves can be checked by hand: easeIn gives 0.5 squared = 0.25, easeOut 1 - 0.25 =
    // 0.75, and easeInOut 3 * 0.0625 - 2 * 0.015625 = 0.15625. Progress outside 0 to 1 is clamped,
    // but the result is not, so an overshooting bezier may go below zero.
    for (const CurveCase& c : cases) EXPECT_NEAR(c.curve.Map(c.t), c.expected, 1e-5f) << c.label;
    SkeletonCurve unchanged;
    EXPECT_FALSE(SkeletonCurve::FromName("bouncy", unchanged));
}

TEST(SkeletonCurve, KeysEaseTheValuesBetweenThem) {
    Skeleton skeleton(test::LoadBird());
    AnimationState state(skeleton.DataPtr());
    state.SetAnimation(0, "run", true);
    Bone& body = *skeleton.FindBone("body");
    // body y: 0 -> 2 over 0.25 s, easeOut, then linear back to 0 by 0.5 s, then held; setup y is 10.
    const struct {
        float time, y;
    } samples[] = {{0.0f, 10.0f}, {0.125f, 11.5f}, {0.25f, 12.0f}, {0.375f, 11.0f}, {0.75f, 10.0f}};
    float now = 0;
    for (const auto& sample : samples) {
        // Update takes a step, not a time, so the difference to the last sample is passed. At
        // 0.125 s progress is 0.5, easeOut makes it 0.75, and y is 10 + 2 * 0.75 = 11.5.
        state.Update(sample.time - now);
        now = sample.time;
        state.Apply(skeleton);
        EXPECT_NEAR(body.y, sample.y, 1e-4f) << "at " << sample.time;
    }
}

} // namespace
} // namespace engine
