/*
 * Checks that seeded random numbers repeat and stay in range, and that input pushed between frames
 * is reported for the right frame. Input is queued on the world's object, taken in by Step, then
 * read through static calls.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"
#include "engine/core/World.h"

using namespace engine;

TEST(Random, SameSeedSameSequenceAndRangesHold) {
    Random::InitState(42000);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) first.push_back(Random::Range(0, 10));
    Random::InitState(42000);
    std::set<int> seen;
    for (int i = 0; i < 50; ++i) {
        const int v = Random::Range(0, 10);
        EXPECT_EQ(v, first[size_t(i)]);
        seen.insert(v);
    }
    // Integer ranges leave out the upper bound, so 9 is the highest. That 50 draws reach both ends
    // depends on this seed.
    EXPECT_EQ(*seen.begin(), 0);
    EXPECT_EQ(*seen.rbegin(), 9);
    for (int i = 0; i < 1000; ++i) {
        const float f = Random::Range(-2.0f, 3.0f);
        EXPECT_GE(f, -2.0f);
        EXPECT_LE(f, 3.0f);
        // An empty range returns its lower bound.
        EXPECT_EQ(Random::Range(5, 5), 5);
        EXPECT_EQ(Random::Range(-3, -2), -3);
    }
    Random::InitState(1000);
    const uint32_t a = Random::NextUInt();
    Random::InitState(2000);
    EXPECT_NE(a, Random::NextUInt());
}

TEST(Input, DownAndUpInOneFrameAreBothSeen) {
    World world;
    Input& input = world.GetInput();
    input.PushPointerDown({10, 20});
    input.PushPointerUp({10, 20});
    input.PushKeyDown(KeyCode::Space);
    world.Step(0.016f);
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_EQ(Input::GetPointerPosition(), Vec2(10, 20));
    // No new events, so the down and up flags clear, while Space stays held because no key-up was
    // pushed.
    world.Step(0.016f);
    EXPECT_FALSE(Input::GetPointerDown());
    EXPECT_FALSE(Input::GetPointer());
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space)) << "held until released";
    EXPECT_EQ(KeyFromName("escape"), KeyCode::Escape);
    // Unknown names give an empty optional.
    EXPECT_FALSE(KeyFromName("enter").has_value());
}
