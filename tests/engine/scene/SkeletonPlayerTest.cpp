/*
 * Runs a SkeletonPlayer inside a real World stepped at 60 frames a second, with the bird rig
 * copied into a temporary content folder. Tests deactivate a node, add components and set the rig,
 * then reactivate it, so the fields are in place before the skeleton is used. They check that
 * events reach listeners and sibling components alike, that a coroutine can await an animation,
 * and what copies and unknown rigs do.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/Content.h"
#include "engine/scene/SkeletonPlayer.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
struct Ears : Behaviour<Ears> {
    std::vector<std::string> heard;
    void OnAnimationEvent(const AnimationEventInfo& e) override { heard.emplace_back(e.name); }
};

struct Waiter : Behaviour<Waiter> {
    bool done = false;
    // The animation starts inside the coroutine, and done flips only when the awaited handle lets
    // it resume, so done marks the end of the peck.
    Task Peck(SkeletonPlayer* bird) {
        co_await WaitForAnimation(bird->SetAnimation(0, "peck", false));
        done = true;
    }
};

struct SkeletonPlayerTest : ::testing::Test {
    fs::path root = fs::temp_directory_path() / ("gribblet-scene-" + std::to_string(::getpid()));
    World world;
    void SetUp() override {
        fs::create_directories(root / "rigs");
        // Overwriting matters if an earlier run with the same process id left its folder behind;
        // copy_file would otherwise fail on the existing file.
        fs::copy_file(fs::path(GRIBBLET_SOURCE_DIR) / "tests/engine/skeleton/fixtures/bird.json", root / "rigs/bird.json",
                      fs::copy_options::overwrite_existing);
        Content::SetRoot(root.string());
    }
    void TearDown() override {
        // The root is shared static state, so it is put back before the folder it names is
        // deleted.
        Content::SetRoot("content");
        fs::remove_all(root);
    }
    SkeletonPlayer* MakeBird(Node* node) {
        auto* bird = node->AddComponent<SkeletonPlayer>();
        return bird;
    }
    void Seconds(float s) {
        // Adding 0.5 rounds to the nearest frame instead of truncating, so 1.1 s gives 66 steps
        // even if the float product falls just short.
        for (int i = 0; i < int(s * 60 + 0.5f); ++i) world.Step(1 / 60.0f);
    }
};
} // namespace

TEST_F(SkeletonPlayerTest, EventsReachListenersAndTheNodesComponents) {
    Node* node = world.CreateNode("hen");
    node->SetActive(false);
    auto* bird = node->AddComponent<SkeletonPlayer>();
    bird->rig = "bird";
    auto* ears = node->AddComponent<Ears>();
    node->SetActive(true);
    int steps = 0;
    bird->AddEventListener([&](const SkeletonEvent& e) { steps += e.name == "step" ? 1 : 0; });
    bird->SetAnimation(1, "run", true);
    Seconds(1.1f);
    EXPECT_GE(steps, 2);
    EXPECT_EQ(std::count(ears->heard.begin(), ears->heard.end(), "step"), steps);
}

TEST_F(SkeletonPlayerTest, SequenceWaitsForAOneShotAndFollowsTheTimeScale) {
    Node* node = world.CreateNode("hen");
    node->SetActive(false);
    auto* bird = node->AddComponent<SkeletonPlayer>();
    bird->rig = "bird";
    auto* waiter = node->AddComponent<Waiter>();
    node->SetActive(true);
    const float length = bird->GetSkeleton()->Data().FindAnimation("peck")->duration;
    ASSERT_GT(length, 0.1f);
    bird->timeScale = 2;
    waiter->StartSequence(waiter->Peck(bird));
    // At double speed the 0.4 s peck takes 0.2 s: 9 frames reach 0.3 s of it, and the 6 frames
    // below pass its end.
    Seconds(length / 2 - 0.05f);
    EXPECT_FALSE(waiter->done);
    Seconds(0.1f);
    EXPECT_TRUE(waiter->done);
}

TEST_F(SkeletonPlayerTest, CopiesBuildTheirOwnSkeletonAndUnknownRigsShowAPlaceholder) {
    Node* node = world.CreateNode("hen");
    node->SetActive(false);
    auto* bird = node->AddComponent<SkeletonPlayer>();
    bird->rig = "bird";
    bird->skin = "army_chick";
    node->SetActive(true);
    Node* copy = world.Instantiate(*node);
    auto* copied = copy->GetComponent<SkeletonPlayer>();
    ASSERT_NE(copied->GetSkeleton(), nullptr);
    EXPECT_NE(copied->GetSkeleton(), bird->GetSkeleton());
    EXPECT_EQ(copied->GetSkeleton()->SkinName(), "army_chick");

    Node* broken = world.CreateNode("broken");
    broken->SetActive(false);
    broken->AddComponent<SkeletonPlayer>()->rig = "nope";
    // Capturing must begin before activation, since that is when the unknown rig gets reported.
    LogCapture log;
    broken->SetActive(true);
    EXPECT_TRUE(log.Contains("nope"));
    EXPECT_FALSE(broken->GetComponent<SkeletonPlayer>()->HasAnimation("run"));
    EXPECT_FALSE(broken->GetComponent<SkeletonPlayer>()->SetAnimation(0, "run", true)) << "a none handle";
}
