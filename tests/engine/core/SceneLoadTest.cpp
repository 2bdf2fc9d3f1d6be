/*
 * Registers scenes as builder functions, loads them and checks what is destroyed, what is kept and
 * when new components wake. LoadScene waits for the end of the frame, while LoadSceneImmediate
 * switches within the call, so the tests step the world between checks only where the delay
 * matters.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

using namespace engine;
using Journal = std::vector<std::string>;

TEST(SceneLoad, LoadDestroysOldSceneAtEndOfFrameAndKeepsPersistentObjects) {
    Journal journal; // outlives the world, whose teardown still calls hooks
    World world;
    world.RegisterScene("A", [&](World& w) {
        auto* p = w.CreateNode("inA")->AddComponent<Probe>();
        // Set after AddComponent, yet Awake is still recorded, because components of a scene being
        // built wake later.
        p->journal = &journal;
        p->label = "a";
    });
    world.RegisterScene("B", [&](World& w) {
        auto* p = w.CreateNode("inB")->AddComponent<Probe>();
        p->journal = &journal;
        p->label = "b";
    });
    ASSERT_TRUE(world.LoadSceneImmediate("A"));
    Node* keeper = world.CreateNode("GameManagers");
    world.DontDestroyOnLoad(keeper);
    Ref<Node> inA(world.FindNode("inA"));
    world.Step(0.016f);
    // Drops the hooks from loading A, leaving only the switch to compare.
    journal.clear();

    world.LoadScene("B");
    EXPECT_TRUE(inA) << "the switch happens at the end of the frame";
    world.Step(0.016f);
    EXPECT_FALSE(inA);
    EXPECT_EQ(world.GetActiveScene()->GetName(), "B");
    EXPECT_NE(world.FindNode("GameManagers"), nullptr);
    // The old scene gets a last Update and is torn down before the new one wakes. B's first Update
    // comes a frame later.
    EXPECT_EQ(journal, (Journal{"a.Update", "a.OnDisable", "a.OnDestroy", "b.Awake", "b.OnEnable"}));
    world.Step(0.016f);
    EXPECT_EQ(journal.back(), "b.Update");
}

TEST(SceneLoad, SceneComponentsAwakeOnlyAfterTheWholeSceneIsBuilt) {
    struct Finder : Behaviour<Finder> {
        bool sawSibling = false;
        void Awake() override { sawSibling = World::Current().FindNode("later") != nullptr; }
    };
    World world;
    world.RegisterScene("S", [](World& w) {
        // Created before "later", so an Awake run inside AddComponent would not find it.
        w.CreateNode("first")->AddComponent<Finder>();
        w.CreateNode("later");
    });
    world.LoadSceneImmediate("S");
    EXPECT_TRUE(world.FindNode("first")->GetComponent<Finder>()->sawSibling);
}

TEST(SceneLoad, UnknownSceneIsLoggedAndNothingChanges) {
    World world;
    world.RegisterScene("A", [](World& w) { w.CreateNode("x"); });
    world.LoadSceneImmediate("A");
    LogCapture log;
    EXPECT_FALSE(world.LoadSceneImmediate("Missing"));
    EXPECT_TRUE(log.Contains("Missing"));
    EXPECT_EQ(world.GetActiveScene()->GetName(), "A");
}

TEST(SceneLoad, FindFirstComponentIgnoresInactive) {
    World world;
    Node* a = world.CreateNode("a");
    a->AddComponent<Probe>();
    // Leaves the earlier node with a Probe that the search must pass over.
    a->SetActive(false);
    Node* b = world.CreateNode("b");
    auto* pb = b->AddComponent<Probe>();
    EXPECT_EQ(world.FindFirstComponent<Probe>(), pb);
}
