/*
 * Checks how a skeleton turns its local pose into world transforms and draw parts. After a setter
 * or an animation changes the pose, UpdateWorldTransform has to run before world positions are
 * read, and CollectDrawParts then fills a list with regions, colours and geometry. Skins, tint,
 * slot blends and rotation overrides are chosen by the owner rather than by an animation, and the
 * tests check how they combine with the rig's own values.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "tests/engine/skeleton/BirdRig.h"

namespace engine {
namespace {

constexpr float kEpsilon = 1e-4f;

// Returns the first match, so a stale part left at the front of the list would be the one found.
std::string RegionFor(const std::vector<SkeletonDrawPart>& parts, std::string_view slot) {
    for (const SkeletonDrawPart& part : parts) {
        if (part.slot == slot) return std::string(part.region);
    }
    return "(no part)";
}

TEST(Skeleton, ChainWorldTransformsFollowParentsAndRoot) {
    // head sits at (5, 10) turned 90 degrees with its x axis doubled, so the beak 3 units along it is 6 up.
    const struct {
        const char* label;
        float x, y, rotation;
        bool flipX;
        float beakX, beakY, beakRotation;
    } cases[] = {
        {"setup", 0, 0, 0, false, 5, 16, 90},
        {"moved and turned root", 100, 0, 90, false, 84, 5, 180},
        {"flipped", 0, 0, 0, true, -5, 16, 90},
    };
    Skeleton skeleton(test::LoadBird());
    // The moved case turns the setup point (5, 16) by 90 degrees into (-16, 5) and adds 100 to x,
    // giving (84, 5). The flip mirrors x alone, so a beak pointing up still points up.
    for (const auto& c : cases) {
        skeleton.SetPosition(c.x, c.y);
        skeleton.SetRotation(c.rotation);
        skeleton.SetFlip(c.flipX, false);
        skeleton.UpdateWorldTransform();
        const Bone& beak = *skeleton.FindBone("beak");
        EXPECT_NEAR(beak.WorldX(), c.beakX, kEpsilon) << c.label;
        EXPECT_NEAR(beak.WorldY(), c.beakY, kEpsilon) << c.label;
        float dx = 0, dy = 0;
        beak.LocalToWorld(1, 0, dx, dy); // one unit along the beak is two in the world (head scaleX 2)
        EXPECT_NEAR(std::hypot(dx - beak.WorldX(), dy - beak.WorldY()), 2.0f, kEpsilon) << c.label;
        // Taking the remainder makes angles a full turn apart equal, such as 270 and -90.
        EXPECT_NEAR(std::remainder(beak.WorldRotation() - c.beakRotation, 360.0f), 0.0f, 1e-3f) << c.label;
    }
}

TEST(Skeleton, SkinOverridesOnlyItsOwnEntriesAndUnknownSkinsKeepTheCurrentOne) {
    Skeleton skeleton(test::LoadBird());
    std::vector<SkeletonDrawPart> parts;
    ASSERT_TRUE(skeleton.SetSkin("army_chick"));
    skeleton.UpdateWorldTransform();
    skeleton.CollectDrawParts(parts);
    EXPECT_EQ(RegionFor(parts, "head"), "army/head");
    EXPECT_EQ(RegionFor(parts, "body"), "bird/body");
    EXPECT_EQ(RegionFor(parts, "leg"), "bird/leg");
    // The army skin has no head_blink, so the default skin's one shows.
    ASSERT_TRUE(skeleton.SetAttachment("head", "head_blink"));
    // The vector is reused, so collecting has to replace the old parts; RegionFor would otherwise
    // still find army/head.
    skeleton.CollectDrawParts(parts);
    EXPECT_EQ(RegionFor(parts, "head"), "bird/head_blink");

    LogCapture log;
    EXPECT_FALSE(skeleton.SetSkin("zombie_chick"));
    EXPECT_TRUE(log.Contains("zombie_chick"));
    EXPECT_TRUE(log.Contains("bird"));
    EXPECT_EQ(skeleton.SkinName(), "army_chick");
    EXPECT_FALSE(skeleton.SetAttachment("head", "no_such_head"));
    ASSERT_TRUE(skeleton.SetSkin("default"));
    ASSERT_TRUE(skeleton.SetAttachment("head", "head"));
    skeleton.CollectDrawParts(parts);
    EXPECT_EQ(RegionFor(parts, "head"), "bird/head");
}

TEST(Skeleton, BoneOverrideTurnsOnTopOfTheAnimationWithoutAccumulating) {
    Skeleton skeleton(test::LoadBird());
    AnimationState state(skeleton.DataPtr());
    state.SetAnimation(0, "run", true); // keys body rotation at +5
    Bone& head = *skeleton.FindBone("head");
    head.SetRotationOverride(30, BoneOverrideMode::Add);
    // Several frames are needed to show a build-up: an override added into the stored pose would
    // give 125, 155 and 185 degrees instead of 125 each time.
    for (int frame = 0; frame < 3; ++frame) {
        state.Update(0.1f);
        state.Apply(skeleton);
        skeleton.UpdateWorldTransform();
        EXPECT_NEAR(head.WorldRotation(), 5 + 90 + 30, 1e-3f) << "frame " << frame;
    }
    EXPECT_NEAR(head.rotation, 90, kEpsilon); // the pose itself is untouched
    head.SetRotationOverride(10, BoneOverrideMode::Set);
    skeleton.UpdateWorldTransform();
    // Set replaces the head's own 90 degrees, while the body's 5 is still inherited.
    EXPECT_NEAR(head.WorldRotation(), 5 + 10, 1e-3f);
    head.ClearOverrides();
    skeleton.UpdateWorldTransform();
    EXPECT_NEAR(head.WorldRotation(), 5 + 90, 1e-3f);
}

TEST(Skeleton, DrawPartsCarryOrderColourBlendAndGeometry) {
    Skeleton skeleton(test::LoadBird());
    skeleton.SetTint({1, 1, 1, 0.5f});
    ASSERT_TRUE(skeleton.SetSlotBlend("body", SkeletonBlendMode::Multiply));
    skeleton.UpdateWorldTransform();
    std::vector<SkeletonDrawPart> parts;
    skeleton.CollectDrawParts(parts);
    ASSERT_EQ(parts.size(), 3u);
    // Parts come in draw order, with the rearmost first.
    EXPECT_EQ(parts[0].slot, "leg");
    EXPECT_EQ(parts[1].slot, "body");
    EXPECT_EQ(parts[2].slot, "head");

    const SkeletonDrawPart& body = parts[1];
    EXPECT_EQ(body.blend, SkeletonBlendMode::Multiply);
    EXPECT_TRUE(body.hasSize);
    EXPECT_FLOAT_EQ(body.width, 20);
    EXPECT_FLOAT_EQ(body.height, 12);
    EXPECT_NEAR(body.world.ty, 10, kEpsilon);

    // Head: slot ff8080 x attachment alpha 0x80 x tint alpha 0.5, additive from the file, 2 units along
    // the head bone (which points up with a doubled x axis).
    const SkeletonDrawPart& head = parts[2];
    EXPECT_EQ(head.blend, SkeletonBlendMode::Additive);
    EXPECT_FALSE(head.hasSize);
    EXPECT_NEAR(head.color.r, 1, kEpsilon);
    EXPECT_NEAR(head.color.g, 128 / 255.0f, kEpsilon);
    // The slot colour is opaque, so alpha is about 0.502 * 0.5 = 0.251.
    EXPECT_NEAR(head.color.a, 128 / 255.0f * 0.5f, kEpsilon);
    EXPECT_NEAR(head.world.tx, 5, kEpsilon);
    // The head bone sits at y 10, and 2 units along its doubled axis are 4 in the world.
    EXPECT_NEAR(head.world.ty, 14, kEpsilon);

    // Leg mesh: bone at (0, 4) pointing down; vertex (4, -1) in bone space is 4 down and 1 to the left.
    const SkeletonDrawPart& leg = parts[0];
    ASSERT_EQ(leg.type, AttachmentType::Mesh);
    ASSERT_EQ(leg.vertices.size(), 8u);
    // Vertices are x, y pairs, so entries 2 and 3 are the second vertex: x is 0 - 1 and y is 4 -
    // 4.
    EXPECT_NEAR(leg.vertices[2], -1, kEpsilon);
    EXPECT_NEAR(leg.vertices[3], 0, kEpsilon);
    EXPECT_EQ(leg.uvs.size(), 8u);
    ASSERT_EQ(leg.triangles.size(), 6u);
    EXPECT_EQ(leg.triangles[5], 0);

    LogCapture log;
    EXPECT_FALSE(skeleton.SetSlotBlend("wing", SkeletonBlendMode::Additive));
    EXPECT_TRUE(log.Contains("wing"));
}

TEST(Skeleton, SetupPoseUndoesTheAnimatedPoseButKeepsOwnerChoices) {
    Skeleton skeleton(test::LoadBird());
    AnimationState state(skeleton.DataPtr());
    state.SetAnimation(0, "idle", false);
    state.Update(1.5f);
    state.Apply(skeleton);
    skeleton.SetSlotBlend("body", SkeletonBlendMode::Multiply);
    EXPECT_EQ(skeleton.DrawOrder()[0], 2); // idle puts the head at the back after 1 s
    // The fade from white to red lasts 1 s, so at 1.5 s green holds at its last value, 0.
    EXPECT_NEAR(skeleton.FindSlot("head")->color.g, 0, kEpsilon);

    skeleton.SetToSetupPose();
    EXPECT_EQ(skeleton.DrawOrder()[0], 0);
    EXPECT_NEAR(skeleton.FindSlot("head")->color.g, 128 / 255.0f, kEpsilon);
    // Blend is not among the things the setup pose resets, so the owner's Multiply outlives it.
    EXPECT_EQ(skeleton.FindSlot("body")->blend, SkeletonBlendMode::Multiply);
}

} // namespace
} // namespace engine
