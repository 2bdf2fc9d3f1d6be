/*
 * Steps a small world by hand and compares the hooks a component receives with the exact order
 * expected. Probe components write to a journal, and each World::Step is one frame, so the entries
 * show both which hooks ran and in which frame. Handles are checked across destruction as well.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/core/World.h"

using namespace engine;
using Journal = std::vector<std::string>;

TEST(Lifecycle, HooksInEngineOrder) {
    Journal journal; // outlives the world, whose teardown still calls hooks
    World world;
    Node* node = world.CreateNode("n");
    auto* probe = node->AddComponent<Probe>();
    probe->journal = &journal;
    // Awake and OnEnable ran inside AddComponent; the asleep-parent test covers them.
    journal.clear();
    world.Step(1 / 60.0f);
    world.Step(1 / 60.0f);
    node->SetActive(false);
    // Adds nothing to the journal: an inactive node gets no Update.
    world.Step(1 / 60.0f);
    node->SetActive(true);
    world.Destroy(node);
    EXPECT_TRUE(Ref<Node>(node)) << "destroy waits for the end of the frame";
    world.Step(1 / 60.0f);
    // Start is not repeated after the second OnEnable, and the node gets no Update in the frame
    // that destroys it.
    EXPECT_EQ(journal, (Journal{"probe.Start", "probe.Update", "probe.Update", "probe.OnDisable", "probe.OnEnable",
                                "probe.OnDisable", "probe.OnDestroy"}));
}

TEST(Lifecycle, HandleReadsNoneAfterDestroyAndIdsAreNotReused) {
    World world;
    Node* node = world.CreateNode("n");
    auto* probe = node->AddComponent<Probe>();
    Ref<Node> nodeRef(node);
    Ref<Probe> probeRef(probe);
    world.Destroy(node);
    world.Step(0.016f);
    EXPECT_FALSE(nodeRef);
    EXPECT_FALSE(probeRef);
    // A new object may take the slot but never the generation.
    Node* other = world.CreateNode("other");
    EXPECT_FALSE(nodeRef);
    // The handle still holds its old id after the node is gone, so the two ids can be compared.
    EXPECT_NE(nodeRef.GetId(), other->GetId());
}

TEST(Lifecycle, InactiveParentKeepsChildAsleepUntilActivated) {
    Journal journal; // outlives the world, whose teardown still calls hooks
    World world;
    Node* parent = world.CreateNode("parent");
    parent->SetActive(false);
    Node* child = world.CreateNode("child", parent);
    auto* probe = child->AddComponent<Probe>();
    // Early enough to record Awake, which waits until the parent is active.
    probe->journal = &journal;
    world.Step(0.016f);
    EXPECT_TRUE(journal.empty());
    parent->SetActive(true);
    world.Step(0.016f);
    EXPECT_EQ(journal, (Journal{"probe.Awake", "probe.OnEnable", "probe.Start", "probe.Update"}));
}

TEST(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Behaviour<Spawner> {
        Journal* journal = nullptr;
        bool spawned = false;
        void Update() override {
            // Without this guard a new Probe would be added every frame.
            if (spawned) return;
            spawned = true;
            auto* p = GetNode()->AddComponent<Probe>();
            // Awake and OnEnable have already run inside AddComponent, so the journal gets only
            // Start and Update, one frame later.
            p->journal = journal;
            p->label = "late";
        }
    };
    Journal journal; // outlives the world, whose teardown still calls hooks
    World world;
    Node* node = world.CreateNode("n");
    node->AddComponent<Spawner>()->journal = &journal;
    world.Step(0.016f);
    EXPECT_TRUE(journal.empty());
    world.Step(0.016f);
    EXPECT_EQ(journal, (Journal{"late.Start", "late.Update"}));
}

TEST(Lifecycle, DisabledComponentSkipsUpdates) {
    World world;
    Node* node = world.CreateNode("n");
    auto* probe = node->AddComponent<Probe>();
    world.Step(0.016f);
    probe->SetEnabled(false);
    world.Step(0.016f);
    probe->SetEnabled(true);
    world.Step(0.016f);
    // The first and third steps count; the one in between falls while the component is disabled.
    EXPECT_EQ(probe->updates, 2);
}
