/*
 * Places nodes under moved, turned and scaled parents and compares world positions and rotations
 * with values worked out by hand. It also checks that a change of parent keeps the tree free of
 * cycles.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"

using namespace engine;

namespace {
void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
} // namespace

TEST(NodeTransform, ChildFollowsRotatedScaledParent) {
    World world;
    Node* parent = world.CreateNode("parent");
    Node* child = world.CreateNode("child", parent);
    parent->localPosition = {10, 0, 1};
    parent->localRotation = 90;
    parent->localScale = {2, 2, 1};
    child->localPosition = {1, 0, 0.5f};
    // Scale makes (1, 0) into (2, 0), 90 degrees turn it to (0, 2), and the parent's place gives
    // (10, 2). Depth is 1 + 0.5.
    ExpectNear(child->GetPosition(), {10, 2, 1.5f});
    EXPECT_FLOAT_EQ(child->GetRotation(), 90);

    child->SetPosition({12, 0, 0});
    ExpectNear(child->GetPosition(), {12, 0, 0});
    child->SetRotation(45);
    // World 45 less the parent's 90.
    EXPECT_FLOAT_EQ(child->localRotation, -45);
}

TEST(NodeTransform, ReparentKeepingWorldPlace) {
    World world;
    Node* a = world.CreateNode("a");
    Node* b = world.CreateNode("b");
    b->localPosition = {5, 5, 0};
    b->localRotation = 30;
    Node* item = world.CreateNode("item", a);
    item->localPosition = {1, 2, 0};
    // The true keeps the world place, so the local values must change.
    item->SetParent(b, true);
    ExpectNear(item->GetPosition(), {1, 2, 0});
    EXPECT_NEAR(item->GetRotation(), 0, 1e-4f);
    EXPECT_EQ(item->GetParent(), b);
    EXPECT_EQ(b->FindChild("item"), item);
}

TEST(NodeTransform, RefusesCycles) {
    World world;
    Node* a = world.CreateNode("a");
    Node* b = world.CreateNode("b", a);
    a->SetParent(b);
    EXPECT_EQ(a->GetParent(), nullptr);
    EXPECT_EQ(b->GetParent(), a);
}
