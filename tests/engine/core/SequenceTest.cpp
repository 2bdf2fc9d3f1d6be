/*
 * Checks coroutine sequences by stepping a world by hand at a fixed 1/60 second, so results are
 * counted in frames and don't depend on the wall clock. The fixture builds one world with one node
 * carrying an Actor, whose coroutines cover the kinds of wait and leave traces in its fields. A
 * test starts a coroutine through StartSequence, which runs it at once up to its first wait; later
 * progress comes from world.Step. The tests then compare the log, the shared counter and the
 * handle with what that number of steps should give.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/task/Wait.h"

using namespace engine;

namespace {
constexpr float kStep = 1.0f / 60.0f;

struct Sentinel { // proves a stopped sequence's frame is freed
    bool* flag;
    // Writes through a borrowed pointer, so the bool must still exist when the coroutine frame is
    // destroyed.
    ~Sentinel() { *flag = true; }
};

struct Actor : Behaviour<Actor> {
    std::vector<std::string> log;
    int shared = 0;
    bool cleaned = false;

    Task Wait(float seconds, std::string label) {
        co_await WaitSeconds{seconds};
        log.push_back(label);
    }
    Task Real(float seconds) {
        co_await WaitRealSeconds{seconds};
        log.push_back("real");
    }
    Task Frames() {
        log.push_back("f0");
        co_await NextFrame{};
        log.push_back("f1");
        co_await EndOfFrame{};
        log.push_back("eof");
    }
    Task Child(int add) {
        co_await NextFrame{};
        shared += add;
    }
    Task Parent() {
        // The awaited child has to finish before the next is created, and both add to the same
        // field, so the logged sum shows that the two ran one after the other.
        co_await Child(1);
        co_await Child(10);
        log.push_back("parent done " + std::to_string(shared));
    }
    Task Forever() {
        // Lives in the coroutine frame. The loop never ends by itself, so the destructor can run
        // only when the frame is destroyed from outside.
        Sentinel sentinel{&cleaned};
        for (;;) {
            ++shared;
            co_await NextFrame{};
        }
    }
    Task UntilShared(int value) {
        co_await WaitUntil{[this, value] { return shared >= value; }};
        log.push_back("until " + std::to_string(shared));
    }
};

struct Fixture : ::testing::Test {
    World world;
    Node* node = world.CreateNode("actor");
    Actor* actor = node->AddComponent<Actor>();
    // Steps first and tests afterwards, so a condition that already holds still costs one step and
    // returns 1. The result -1 means the limit was reached without success.
    int framesUntil(std::function<bool()> done, int limit = 1000) {
        for (int i = 1; i <= limit; ++i) {
            world.Step(kStep);
            if (done()) return i;
        }
        return -1;
    }
};
} // namespace

TEST_F(Fixture, ScaledWaitStretchesWithTimeScaleRealWaitDoesNot) {
    Time::SetTimeScale(0.5f);
    actor->StartSequence(actor->Wait(1.0f, "scaled"));
    actor->StartSequence(actor->Real(1.0f));
    const int realFrames = framesUntil([&] { return actor->log.size() == 1; });
    // The second count starts where the first one stopped, so both are added to get frames since
    // the start. At scale 0.5 a step adds 1/120 of a scaled second: about 60 frames end the real
    // wait and about 60 more the scaled one.
    const int scaledFrames = framesUntil([&] { return actor->log.size() == 2; }) + realFrames;
    EXPECT_EQ(actor->log, (std::vector<std::string>{"real", "scaled"}));
    EXPECT_NEAR(realFrames, 60, 1);
    EXPECT_NEAR(scaledFrames, 120, 1);
}

TEST_F(Fixture, FramesAndEndOfFrameComeInOrder) {
    std::vector<std::string> order;
    world.onRender = [&] { order.push_back("render"); };
    actor->StartSequence(actor->Frames());
    EXPECT_EQ(actor->log, (std::vector<std::string>{"f0"})) << "runs at once to its first wait";
    world.Step(kStep);
    // Both waits end inside the same step: NextFrame resumes early enough for the EndOfFrame that
    // follows it to be served in that frame too.
    EXPECT_EQ(actor->log, (std::vector<std::string>{"f0", "f1", "eof"}));
    EXPECT_EQ(order.size(), 1u);
}

TEST_F(Fixture, AwaitedChildrenRunInTurnAndShareFields) {
    auto handle = actor->StartSequence(actor->Parent());
    EXPECT_TRUE(handle.IsRunning());
    world.Step(kStep);
    // The start ran as far as the first child's wait. This step adds 1 and carries the parent
    // straight into the second child, which waits again; the next step adds 10, giving 11.
    EXPECT_EQ(actor->shared, 1);
    world.Step(kStep);
    EXPECT_EQ(actor->log, (std::vector<std::string>{"parent done 11"}));
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(Fixture, ConditionAndWaitForAll) {
    actor->StartSequence(actor->UntilShared(3));
    auto counting = actor->StartSequence(actor->Forever());
    // Forever has already raised the counter to 1 when it was started. The condition sees 1, 2 and
    // 3 in frames 1, 2 and 3, as the counter goes up only after each check.
    const int frames = framesUntil([&] { return !actor->log.empty(); });
    EXPECT_EQ(actor->log.front(), "until 3");
    EXPECT_EQ(frames, 3) << "checked in start order, before the counter steps in that frame";

    auto a = actor->StartSequence(actor->Wait(0.1f, "a"));
    auto b = actor->StartSequence(actor->Wait(0.3f, "b"));
    struct Waiter : Behaviour<Waiter> {
        bool done = false;
        // Takes the handles by value, so they live in the coroutine frame and outlast the caller's
        // temporary list.
        Task All(std::vector<SequenceHandle> s) {
            co_await WaitForAll(std::move(s));
            done = true;
        }
    };
    auto* waiter = node->AddComponent<Waiter>();
    waiter->StartSequence(waiter->All({a, b}));
    framesUntil([&] { return !a.IsRunning(); });
    EXPECT_FALSE(waiter->done);
    framesUntil([&] { return waiter->done; });
    EXPECT_FALSE(b.IsRunning());
    counting.Stop();
}

TEST_F(Fixture, StopByHandleFreesTheFrame) {
    auto handle = actor->StartSequence(actor->Forever());
    world.Step(kStep);
    actor->StopSequence(handle);
    // Checked without a step in between: the stop destroys the frame before it returns.
    EXPECT_TRUE(actor->cleaned);
    const int before = actor->shared;
    world.Step(kStep);
    EXPECT_EQ(actor->shared, before);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(Fixture, DeactivatingOrDestroyingTheObjectStopsItsSequences) {
    auto first = actor->StartSequence(actor->Forever());
    node->SetActive(false);
    EXPECT_FALSE(first.IsRunning());
    EXPECT_TRUE(actor->cleaned);
    // An inactive object refuses new sequences, so it must be active again before the second half
    // can start one.
    node->SetActive(true);

    actor->cleaned = false;
    auto second = actor->StartSequence(actor->Forever());
    world.Destroy(node);
    world.Step(kStep);
    // From the destroy on, only the handle and the scheduler are asked, not the actor, which
    // belonged to the destroyed node.
    EXPECT_FALSE(second.IsRunning());
    EXPECT_EQ(world.GetScheduler().RunningCount(), 0u);
}

TEST_F(Fixture, NoStartOnInactiveObject) {
    node->SetActive(false);
    // Must exist before the start, because the refusal is reported to the log during that call.
    LogCapture log;
    auto handle = actor->StartSequence(actor->Forever());
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(actor->shared, 0);
    EXPECT_FALSE(log.Lines().empty());
}

TEST_F(Fixture, SequenceThatStopsItselfEndsAtItsNextWait) {
    struct SelfStopper : Behaviour<SelfStopper> {
        SequenceHandle self;
        int steps = 0;
        Task Run() {
            // The body runs during StartSequence, before its result is assigned to self. Without
            // this wait StopSequence would be given an empty handle.
            co_await NextFrame{};
            ++steps;
            StopSequence(self);
            ++steps; // still runs: a sequence cannot vanish mid-step
            co_await NextFrame{};
            ++steps;
        }
    };
    auto* s = node->AddComponent<SelfStopper>();
    s->self = s->StartSequence(s->Run());
    world.Step(kStep);
    world.Step(kStep);
    EXPECT_EQ(s->steps, 2);
}

TEST_F(Fixture, WaitsThatOwnMemoryAreFreedOnce) {
    struct Holder : Behaviour<Holder> {
        int seen = 0;
        Task Run(int* counter) {
            // Temporaries of these co_await expressions own heap memory (vectors, a std::function).
            co_await WaitForAll(std::vector<SequenceHandle>(8));
            ++seen;
            co_await WaitWhile([counter] { return *counter < 3; });
            ++seen;
            WaitUntil owning = WaitUntil::Owning([counter, big = std::vector<int>(64, 1)] { return *counter >= big[0] * 5; });
            co_await owning; // named: an owning lambda never sits in the co_await expression itself
            ++seen;
        }
    };
    int counter = 0;
    auto* h = node->AddComponent<Holder>();
    h->StartSequence(h->Run(&counter));
    // The counter rises before each step, so the WaitWhile lets go once it reads 3 and the owning
    // condition once it reads 5, big[0] being 1. Six rounds leave one to spare.
    for (int i = 0; i < 6; ++i) {
        ++counter;
        world.Step(kStep);
    }
    EXPECT_EQ(h->seen, 3);
}

TEST_F(Fixture, SameInputSameRun) {
    // Builds a fresh world for each run so that nothing carries over between them; the cap of 1000
    // frames keeps a wait that never ends from hanging the test.
    auto run = [] {
        World w;
        auto* a = w.CreateNode("a")->AddComponent<Actor>();
        a->StartSequence(a->Wait(0.5f, "x"));
        int frames = 0;
        while (a->log.empty() && frames < 1000) {
            w.Step(kStep);
            ++frames;
        }
        return frames;
    };
    EXPECT_EQ(run(), run());
}
