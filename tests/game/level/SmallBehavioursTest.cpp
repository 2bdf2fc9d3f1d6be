/*
 * Steps four small scene behaviours in a bare world, each on a node of its own. Every test sets
 * the fields, runs frames of 1/60 s and reads the node's transform or checks that the node is
 * gone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "game/level/SmallBehaviours.h"

using namespace game;

TEST(FillScaler, KeepsFillingScreensOfAnyRatio) {
    struct Case {
        int width, height;
        float x, y;
    };
    // Scales are relative to a 1080x1920 screen. 1536x2048 has a ratio of 0.75 against 0.5625, so
    // x grows by 4/3; 1080x2340 is taller, so y grows instead. The other axis stays at 1.
    const Case cases[] = {{1080, 1920, 1, 1}, {1536, 2048, 4.0f / 3.0f, 1}, {1080, 2340, 1, 2340.0f / 1920.0f}};
    for (const Case& c : cases) {
        engine::World world;
        world.GetInput().SetScreenSize(c.width, c.height);
        engine::Node* node = world.CreateNode("background");
        node->AddComponent<FillScaler>();
        world.Step(1 / 60.0f);
        EXPECT_NEAR(node->localScale.x, c.x, 1e-4f) << c.width << "x" << c.height;
        EXPECT_NEAR(node->localScale.y, c.y, 1e-4f) << c.width << "x" << c.height;
    }
}

TEST(YAnimator, BobsAroundItsPlace) {
    engine::World world;
    engine::Node* node = world.CreateNode("coin");
    node->localPosition = {2, 3, 0};
    auto* bob = node->AddComponent<YAnimator>();
    bob->yOffset = 0.5f;
    bob->speed = 2;
    // Both start outside the possible range, so the first frame replaces them.
    float lowest = 10, highest = -10;
    // 240 frames are 4 s, long enough to reach both ends of the swing, 3 + 0.5 and 3 - 0.5.
    for (int i = 0; i < 240; ++i) {
        world.Step(1 / 60.0f);
        lowest = std::min(lowest, node->localPosition.y);
        highest = std::max(highest, node->localPosition.y);
        EXPECT_FLOAT_EQ(node->localPosition.x, 2);
    }
    EXPECT_NEAR(highest, 3.5f, 0.01f);
    EXPECT_NEAR(lowest, 2.5f, 0.01f);
}

TEST(DoNotRotate, StaysUprightOnATurningParent) {
    engine::World world;
    engine::Node* fruit = world.CreateNode("fruit");
    engine::Node* label = world.CreateNode("label", fruit);
    label->AddComponent<DoNotRotate>();
    fruit->localRotation = 73;
    world.Step(1 / 60.0f);
    EXPECT_NEAR(label->GetRotation(), 0, 1e-4f);
}

TEST(DisappearInSomeTime, RemovesItsObjectAfterTheTime) {
    engine::World world;
    engine::Node* puff = world.CreateNode("puff");
    puff->AddComponent<DisappearInSomeTime>()->disappearTime = 0.5f;
    // The reference turns false once the node is destroyed, which a plain pointer could not tell.
    engine::Ref<engine::Node> ref(puff);
    int frames = 0;
    while (ref && frames < 100) {
        world.Step(1 / 60.0f);
        ++frames;
    }
    // Half a second is 30 frames; the expected count leaves one more for the removal and allows
    // one either way.
    EXPECT_NEAR(frames, 31, 1);
}
