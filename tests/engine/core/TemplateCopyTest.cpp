/*
 * Checks how nodes are copied, both from a registered template and from a live object in the
 * scene. A builder callback fills the template's root, LoadTemplate gives the prototype, and
 * Instantiate makes a copy whose components are then compared with the source. Values are carried
 * over, references into the copied tree move to the copy, and run state such as having started
 * begins anew.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/core/World.h"

using namespace engine;

namespace {
struct Holder : Behaviour<Holder> {
    Ref<Node> inside;       // points into the template
    Ref<Node> outside;      // points elsewhere in the scene
    std::vector<Ref<Probe>> probes;
    int value = 0;
    bool awoken = false;
    void Awake() override { awoken = true; }
};
} // namespace

TEST(TemplateCopy, CopiesComponentsAndFollowsInnerReferences) {
    World world;
    Node* outsider = world.CreateNode("outsider");
    // The callback captures world and outsider by reference, so both must be alive whenever the
    // template is built.
    world.RegisterTemplate("Thing", [&](Node& root) {
        Node* beak = world.CreateNode("beak", &root);
        auto* probe = beak->AddComponent<Probe>();
        auto* holder = root.AddComponent<Holder>();
        holder->inside = beak;
        holder->outside = outsider;
        holder->probes.push_back(probe);
        holder->value = 7;
    });
    Node* prototype = world.LoadTemplate("Thing");
    ASSERT_NE(prototype, nullptr);
    EXPECT_FALSE(prototype->GetComponent<Holder>()->awoken) << "templates never run";

    Node* copy = world.Instantiate(*prototype);
    auto* holder = copy->GetComponent<Holder>();
    ASSERT_NE(holder, nullptr);
    EXPECT_TRUE(holder->awoken);
    EXPECT_EQ(holder->value, 7);
    // The reference to the inner node now leads to the copy's own beak, while the one to the
    // outsider, which is not under the root, stays as it was.
    EXPECT_EQ(holder->inside.Get(), copy->FindChild("beak"));
    EXPECT_EQ(holder->outside.Get(), outsider);
    ASSERT_EQ(holder->probes.size(), 1u);
    EXPECT_EQ(holder->probes[0].Get(), copy->FindChild("beak")->GetComponent<Probe>());
    // Guards against a copied list that still points into the prototype.
    EXPECT_NE(holder->probes[0].Get(), prototype->FindChild("beak")->GetComponent<Probe>());
}

TEST(TemplateCopy, UnknownTemplateIsNone) {
    World world;
    EXPECT_EQ(world.LoadTemplate("Nope"), nullptr);
}

TEST(TemplateCopy, LiveObjectCopyStartsFresh) {
    World world;
    Node* original = world.CreateNode("seed");
    original->localPosition = {3, 4, 0};
    auto* probe = original->AddComponent<Probe>();
    world.Step(0.016f);
    ASSERT_TRUE(probe->HasStarted());
    Node* copy = world.Instantiate(*original);
    auto* copied = copy->GetComponent<Probe>();
    // The started flag is not copied although the update counter is, so the copy goes through its
    // own start in the next step.
    EXPECT_FALSE(copied->HasStarted());
    EXPECT_EQ(copy->localPosition, original->localPosition);
    world.Step(0.016f);
    EXPECT_TRUE(copied->HasStarted());
    // The copy carries the original's counter and has run once since.
    EXPECT_EQ(copied->updates, probe->updates);
}
