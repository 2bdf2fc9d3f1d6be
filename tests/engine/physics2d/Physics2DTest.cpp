/*
 * Checks 2D physics through the trigger messages that nodes receive and through positions,
 * contacts and ray hits after a known number of steps. The fixture installs physics in a world,
 * and its helpers make static boxes and gravity-free bullets, each with a Recorder that writes to
 * one shared journal. Tests step the world at 60 steps a second and compare that journal with the
 * expected lines. Speeds are chosen so that the distance per step is a round number and the step
 * of a contact can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics2d/Collider.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"

using namespace engine;

namespace {
// Writes "node enter other" / "node exit other" for every contact its node hears of.
struct Recorder : Behaviour<Recorder> {
    // Borrowed from the fixture and used without a null check, so it must be set before the first
    // contact is told. Listening does this as it adds the component.
    std::vector<std::string>* journal = nullptr;
    void OnTriggerEnter(Collider& other) override { Note("enter", other); }
    void OnTriggerExit(Collider& other) override { Note("exit", other); }
    // The mark at the end says that the other node is tagged Bullet, so a platform hit by a seed
    // writes "platform enter seed!" while the seed writes "seed enter platform".
    void Note(const char* what, Collider& other) {
        journal->push_back(Owner().name + " " + what + " " + other.Owner().name + (other.CompareTag("Bullet") ? "!" : ""));
    }
};

struct PhysicsFixture : ::testing::Test {
    std::vector<std::string> journal; // outlives the world, which tells of the last partings as it goes
    World world;
    Physics2D& physics = Physics2D::Install(world);

    void SetUp() override {
        world.RegisterScene("Test", [](World&) {});
        world.LoadSceneImmediate("Test");
    }
    Node* Listening(const char* name, Vec2 at) {
        Node* node = world.CreateNode(name);
        node->localPosition = at;
        node->AddComponent<Recorder>()->journal = &journal;
        return node;
    }
    Rigidbody2D* Bullet(Vec2 at, Vec2 velocity, float radius = 0.1f) {
        Node* node = Listening("seed", at);
        node->tag = "Bullet";
        node->AddComponent<CircleCollider>()->radius = radius;
        auto* body = node->AddComponent<Rigidbody2D>();
        // Without gravity the body keeps to a straight line, so its place after n steps is the
        // start plus n times velocity / 60.
        body->gravityScale = 0;
        body->velocity = velocity;
        return body;
    }
    BoxCollider* Box(const char* name, Vec2 at, Vec2 size) {
        // The size is the full width and height: a box of 1 by 1 at x = 2 reaches from 1.5 to 2.5.
        auto* box = Listening(name, at)->AddComponent<BoxCollider>();
        box->size = size;
        return box;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0f / 60.0f);
    }
};
} // namespace

namespace {
// Lets a test compare the messages of a step without fixing which partner is told first. It works
// on a copy, so the journal keeps its own order.
std::vector<std::string> Sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}
} // namespace

TEST_F(PhysicsFixture, ABodyCrossingABoxEntersOnceAndLeavesOnceBothSidesTold) {
    BoxCollider* box = Box("platform", {2, 0}, {1, 1});
    Rigidbody2D* seed = Bullet({0, 0}, {3, 0}); // 0.05 a step: touches the face at 1.5 from step 28
    Steps(27);
    EXPECT_TRUE(journal.empty());
    Steps(3);
    EXPECT_EQ(Sorted(journal), (std::vector<std::string>{"platform enter seed!", "seed enter platform"}));
    EXPECT_TRUE(physics.AreTouching(*box, *seed->GetComponent<Collider>()));
    // Step 50 puts the centre at 2.5, still within the box.
    Steps(20); // still inside: nothing new
    EXPECT_EQ(journal.size(), 2u);
    // At step 60 the centre is at 3.0 and the rear rim at 2.9, beyond the far face at 2.5, so the
    // pair has parted.
    Steps(10);
    EXPECT_EQ(Sorted(journal), (std::vector<std::string>{"platform enter seed!", "platform exit seed!",
                                                         "seed enter platform", "seed exit platform"}));
    EXPECT_EQ(physics.ContactCount(), 0u);
}

// Seeds a step apart cross two overlapping boxes: in one step pairs begin while others end.
TEST_F(PhysicsFixture, ManyPairsBeginningAndEndingTogetherAreEachToldOnce) {
    BoxCollider* a = Box("A", {2, 0}, {1, 1}); // 1.5 to 2.5
    BoxCollider* b = Box("B", {2.9f, 0}, {1, 1}); // 2.4 to 3.4
    const char* names[] = {"s1", "s2", "s3"};
    std::vector<Rigidbody2D*> seeds;
    for (int i = 0; i < 3; ++i) {
        // Starts are 0.4 apart in x and 0.3 in y. The rows are further apart than two radii of
        // 0.1, so the seeds don't touch each other, and all three still cross the boxes.
        seeds.push_back(Bullet({-0.4f * float(i), 0.3f * float(i - 1)}, {3, 0}));
        // Bullet names each node "seed"; the journal needs distinct names to tell the pairs apart.
        seeds.back()->Owner().name = names[i];
    }
    Steps(80); // 4 units on: s1 and s2 are past B, s3 (at 3.2) is still in it
    std::vector<std::string> expected;
    for (int i = 0; i < 3; ++i) {
        const std::string s = names[i];
        for (const char* box : {"A", "B"}) {
            expected.push_back(std::string(box) + " enter " + s + "!");
            expected.push_back(s + " enter " + box);
            // The third seed has not left B yet, so its two exit lines are not expected: 6 pairs
            // of 4 lines, less 2, make 22.
            if (i == 2 && std::string(box) == "B") continue;
            expected.push_back(std::string(box) + " exit " + s + "!");
            expected.push_back(s + " exit " + box);
        }
    }
    EXPECT_EQ(Sorted(journal), Sorted(expected));
    EXPECT_EQ(physics.ContactCount(), 1u);
    EXPECT_TRUE(physics.AreTouching(*b, *seeds[2]->GetComponent<Collider>()));
    EXPECT_FALSE(physics.AreTouching(*a, *seeds[2]->GetComponent<Collider>()));
}

TEST_F(PhysicsFixture, AFastBodyCannotSlipThroughAThinBorderBetweenSteps) {
    auto* border = Listening("border", {0, 0})->AddComponent<EdgeCollider>();
    border->points = {{-3, -3}, {3, -3}, {3, 3}, {-3, 3}};
    border->closed = true;
    // Neither end of the step touches the edge at x = 3: the front rim starts at 2.6 and the rear
    // rim ends at 3.4. Only a test of the whole swept path finds the contact.
    Bullet({2.5f, 0}, {60, 0}); // a whole unit a step: from inside at 2.5 to outside at 3.5
    Steps(1);
    EXPECT_EQ(Sorted(journal), (std::vector<std::string>{"border enter seed!", "seed enter border"}));
    Steps(1); // at 4.5, its path this step stays clear of the edge
    EXPECT_EQ(journal.size(), 4u);
    // Checks that the second word is "exit" without depending on which partner wrote last: in
    // "border exit seed!" the space is at 6 and the word at 7.
    EXPECT_EQ(journal.back().find("exit"), journal.back().find(' ') + 1) << journal.back();
}

TEST_F(PhysicsFixture, StaticShapesIgnoreEachOtherAndAGoingBodyTellsItsPartnerItLeft) {
    Box("wallA", {0, 0}, {2, 2});
    // Overlaps wallA, but neither has a body, so the pair must stay silent.
    Box("wallB", {0.5f, 0}, {2, 2});
    Steps(2);
    EXPECT_TRUE(journal.empty());
    Box("zone", {5, 0}, {2, 2});
    Rigidbody2D* resting = Bullet({5, 0}, {0, 0});
    Steps(1);
    EXPECT_EQ(Sorted(journal), (std::vector<std::string>{"seed enter zone", "zone enter seed!"}));
    journal.clear();
    world.Destroy(resting->GetNode());
    Steps(1);
    // Only the surviving partner reports the parting; the destroyed node's own recorder adds no
    // line.
    EXPECT_EQ(journal, (std::vector<std::string>{"zone exit seed!"}));
    // Switched off and on again, a collider is new to its partners.
    Rigidbody2D* second = Bullet({5, 0}, {0, 0});
    Steps(1);
    journal.clear();
    second->GetComponent<Collider>()->SetEnabled(false);
    // Switching off tells the partner at once, without a step, whereas the new contact after
    // switching on is told by the next step.
    EXPECT_EQ(journal, (std::vector<std::string>{"zone exit seed!"}));
    second->GetComponent<Collider>()->SetEnabled(true);
    Steps(1);
    // The one exit from before plus an enter line from each side.
    EXPECT_EQ(journal.size(), 3u);
}

TEST_F(PhysicsFixture, BodiesFallTurnAndHoldAsTheirSettingsSay) {
    Rigidbody2D* falling = Bullet({0, 0}, {0, 0});
    falling->gravityScale = 1;
    falling->angularVelocity = 90;
    Rigidbody2D* kinematic = Bullet({10, 0}, {1, 0});
    kinematic->bodyType = Rigidbody2D::BodyType::Kinematic;
    Node* holder = world.CreateNode("holder");
    Rigidbody2D* held = Bullet({20, 0}, {5, 5});
    held->freezePosition = held->freezeRotation = true;
    held->angularVelocity = 90;
    held->GetNode()->SetParent(holder, true);
    Steps(60);
    // Moved after the last step, so the held body's new position comes from its parent alone and
    // not from the simulation.
    holder->localPosition = {0, 1, 0};
    // v after n steps is g·n·dt; the position sums it: g·dt²·n(n+1)/2.
    EXPECT_NEAR(falling->velocity.y, -9.81f, 1e-3f);
    // Velocity is updated before position in each step, so the sum is 9.81 * 1830 / 3600, about
    // 4.987, and not the 4.905 of the continuous formula.
    EXPECT_NEAR(falling->GetNode()->GetPosition().y, -9.81f * (60 * 61 / 2) / 3600.0f, 1e-3f);
    EXPECT_NEAR(falling->GetNode()->localRotation, 90, 1e-3f);
    EXPECT_NEAR(kinematic->GetNode()->GetPosition().x, 11, 1e-3f);
    EXPECT_NEAR(kinematic->velocity.y, 0, 1e-6f);
    EXPECT_EQ(held->GetNode()->GetPosition(), (Vec3{20, 1, 0})); // where its parent takes it, no further
    EXPECT_EQ(held->GetNode()->localRotation, 0);
}

TEST_F(PhysicsFixture, RaycastFindsTheNearestColliderThatTheFilterLets) {
    Box("near", {2, 0}, {1, 1});
    Box("far", {5, 0}, {1, 1});
    auto* border = Listening("border", {0, 0})->AddComponent<EdgeCollider>();
    border->points = {{8, -5}, {8, 5}};
    Steps(1);
    // The direction has length 2, yet the expected distance is 1.5 in world units, so it must not
    // be scaled by the length of the direction.
    auto hit = physics.Raycast({0, 0}, {2, 0}, 20);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->Owner().name, "near");
    EXPECT_NEAR(hit->distance, 1.5f, 1e-4f);
    EXPECT_NEAR(hit->point.x, 1.5f, 1e-4f);
    // The filter turns the nearest box down, and the search goes on behind it instead of ending
    // there.
    hit = physics.Raycast({0, 0}, {1, 0}, 20, [](const Collider& c) { return c.Owner().name != "near"; });
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->Owner().name, "far");
    hit = physics.Raycast({0, 0}, {1, 0}, 20, [](const Collider& c) { return c.Owner().name == "border"; });
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 8, 1e-4f);
    // Nothing lies straight above the origin, so the result is empty.
    EXPECT_FALSE(physics.Raycast({0, 0}, {0, 1}, 20));
}
