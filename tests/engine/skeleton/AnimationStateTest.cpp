/*
 * Steps animations on the bird rig by exact times and compares the resulting pose, track handles
 * and callback order with hand-computed values. The fixture's listener and Watch both write to one
 * journal, so events and start, complete and end callbacks can be checked as a single sequence.
 * Update advances time and fires callbacks, while Apply writes the pose into the skeleton, so
 * tests about order can call Update alone and tests about poses need both. Many expected rotations
 * are written as the setup value plus the animated offset.
 */
#include <memory>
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

class AnimationStateTest : public ::testing::Test {
protected:
    AnimationStateTest() : skeleton(test::LoadBird()), state(skeleton.DataPtr()) {
        // A step event of run becomes "event step @0.5 t0 int 1"; a zero int or an empty string is
        // left out, so expected lines stay short.
        state.SetEventListener([this](const SkeletonEvent& event, int track) {
            std::string line = "event " + std::string(event.name) + " @" + Format(event.time) + " t" +
                               std::to_string(track);
            if (event.intValue != 0) line += " int " + std::to_string(event.intValue);
            if (!event.stringValue.empty()) line += " " + std::string(event.stringValue);
            journal.push_back(line);
        });
    }

    static std::string Format(float value) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%g", value);
        return buffer;
    }

    // Writes start / complete / end of `entry` into the journal, next to the events.
    void Watch(TrackEntry entry) {
        // The name is copied now because a handle whose entry is gone reports an empty name.
        const std::string name(entry.AnimationName());
        entry.OnStart([this, name](TrackEntry) { journal.push_back("start " + name); });
        entry.OnComplete([this, name](TrackEntry) { journal.push_back("complete " + name); });
        entry.OnEnd([this, name](TrackEntry) { journal.push_back("end " + name); });
    }

    void Step(float dt) {
        // Time must move first, otherwise Apply would pose the skeleton at the previous time.
        state.Update(dt);
        state.Apply(skeleton);
    }
    float Rotation(const char* bone) { return skeleton.FindBone(bone)->rotation; }
    std::string HeadRegion() {
        const SkeletonAttachment* attachment = skeleton.Attachment(*skeleton.FindSlot("head"));
        return attachment ? attachment->region : "(nothing)";
    }

    // Declared before state, whose constructor takes the data pointer from it.
    Skeleton skeleton;
    AnimationState state;
    std::vector<std::string> journal;
};

using Journal = std::vector<std::string>;

TEST_F(AnimationStateTest, OneShotOverALoopOverridesOnlyWhatEachKeysThenTheQueuedRunCarriesOn) {
    const TrackEntry legs = state.SetAnimation(1, "run", true);
    const TrackEntry peck = state.SetAnimation(0, "peck", false);
    const TrackEntry runAgain = state.AddAnimation(0, "run", true, 0);

    Step(0.2f);
    EXPECT_NEAR(Rotation("head"), 90 - 45, kEpsilon);  // only peck keys the head
    // At 0.2 s the leg offset is -20 + 40 * 0.2 / 0.5 = -4, on top of its setup rotation of -90.
    EXPECT_NEAR(Rotation("leg"), -90 - 4, kEpsilon);   // run: -20 -> 20 over 0.5 s
    EXPECT_NEAR(Rotation("body"), 5, kEpsilon);        // both key it: the higher track (run) wins
    EXPECT_EQ(HeadRegion(), "bird/head_blink");
    EXPECT_EQ(state.Current(0), peck);

    Step(0.3f); // peck ends at 0.4, the queued run takes track 0 with 0.1 s in
    EXPECT_FALSE(peck.IsValid());
    EXPECT_EQ(state.Current(0), runAgain);
    EXPECT_NEAR(runAgain.TrackTime(), 0.1f, kEpsilon);
    EXPECT_NEAR(legs.TrackTime(), 0.5f, kEpsilon);
    EXPECT_NEAR(Rotation("head"), 90, kEpsilon); // nobody keys the head any more: back to setup
    EXPECT_NEAR(Rotation("leg"), -90 + 20, kEpsilon);
    EXPECT_EQ(HeadRegion(), "bird/head");

    // The queued run goes from 0.1 to 1.3 s, past its 1 s length, so it counts as complete
    // although it keeps looping; legs reaches 1.7 s, one whole loop.
    Step(1.2f);
    EXPECT_NEAR(runAgain.TrackTime(), 1.3f, kEpsilon);
    EXPECT_TRUE(runAgain.IsComplete());
    EXPECT_TRUE(runAgain.Loop());
    EXPECT_EQ(legs.CompletedLoops(), 1);
}

TEST_F(AnimationStateTest, QueuedEntryWaitsForTheLoopRunningWhenItWasAdded) {
    const struct {
        const char* label;
        float addAt, delay, startsAt;
    } cases[] = {
        {"first loop", 0.3f, 0, 1.0f},
        {"second loop", 1.3f, 0, 2.0f},
        {"positive delay", 0.3f, 0.25f, 1.25f},
        {"negative delay", 0.3f, -0.5f, 0.5f},
    };
    for (const auto& c : cases) {
        // Each case needs a run starting from 0, so nothing from the case before may stay on the
        // track.
        state.ClearTracks();
        state.SetAnimation(0, "run", true);
        Step(c.addAt);
        const TrackEntry peck = state.AddAnimation(0, "peck", false, c.delay);
        // Stops 0.05 s short of the expected start; the 0.1 s step then lands 0.05 s past it.
        // Added at 1.3 s with no delay, peck waits for the loop ending at 2.0 s, so this step is
        // 0.65 s.
        Step(c.startsAt - c.addAt - 0.05f);
        EXPECT_EQ(state.Current(0).AnimationName(), "run") << c.label;
        Step(0.1f);
        EXPECT_EQ(state.Current(0), peck) << c.label;
        EXPECT_NEAR(peck.TrackTime(), 0.05f, kEpsilon) << c.label;
    }
}

TEST_F(AnimationStateTest, QueueAfterAOneShotStartsAtItsEndAndEmptyTrackDelays) {
    state.SetAnimation(0, "peck", false);
    const TrackEntry run = state.AddAnimation(0, "run", true, 0);
    Step(0.39f);
    EXPECT_EQ(state.Current(0).AnimationName(), "peck");
    Step(0.02f);
    EXPECT_EQ(state.Current(0), run);

    // With nothing on track 2 the delay counts from now: 0.4 s is too early, and 0.6 s leaves 0.1
    // s on the entry.
    const TrackEntry later = state.AddAnimation(2, "idle", false, 0.5f);
    Step(0.4f);
    EXPECT_NEAR(skeleton.FindSlot("head")->color.g, 128 / 255.0f, kEpsilon); // not started: setup colour
    Step(0.2f);
    EXPECT_NEAR(later.TrackTime(), 0.1f, kEpsilon);
    EXPECT_NEAR(skeleton.FindSlot("head")->color.g, 0.9f, kEpsilon); // white -> red over 1 s
}

TEST_F(AnimationStateTest, EventsFireOnceEachInOrderAcrossLoopsAndAtTimeZero) {
    Watch(state.SetAnimation(0, "run", true));
    state.Update(0);
    state.Update(0);
    EXPECT_EQ(journal, (Journal{"event step @0 t0"}));

    journal.clear();
    state.Update(2.1f); // two whole loops and the start of a third in one step
    EXPECT_EQ(journal, (Journal{"event step @0.5 t0 int 1", "complete run", "event step @0 t0",
                                "event step @0.5 t0 int 1", "complete run", "event step @0 t0"}));
    journal.clear();
    // Summing 0.1 in floats may land a hair either side of 3.0; the extra 0.05 s covers both, and
    // the boundary events must show up exactly once.
    for (int i = 0; i < 9; ++i) state.Update(0.1f); // ends exactly on the boundary at 3.0
    state.Update(0.05f);
    EXPECT_EQ(journal, (Journal{"event step @0.5 t0 int 1", "complete run", "event step @0 t0"}));
}

TEST_F(AnimationStateTest, QueuedAnimationStartingInTheSameUpdateFiresItsEventsAfterTheFirst) {
    Watch(state.SetAnimation(0, "peck", false));
    Watch(state.AddAnimation(0, "run", true, 0));
    journal.clear(); // drops the peck start
    Watch(state.SetAnimation(1, "fail", false));
    journal.clear();
    // Peck ends at 0.4 s and hands 0.3 s to run, enough for its step at 0 but not the one at 0.5.
    // Track 0 reports everything before track 1 does.
    state.Update(0.7f);
    EXPECT_EQ(journal, (Journal{"event shot @0.2 t0 seed", "complete peck", "end peck", "start run",
                                "event step @0 t0", "event fail @0.6 t1", "complete fail"}));

    // A loop handing over at its boundary does not begin (and fire) another loop.
    state.ClearTracks();
    Watch(state.SetAnimation(0, "run", true));
    Watch(state.AddAnimation(0, "peck", false, 0));
    journal.clear();
    // Run ends at 1.0 s and peck gets the remaining 0.1 s, short of its shot event at 0.2 s.
    state.Update(1.1f);
    EXPECT_EQ(journal, (Journal{"event step @0 t0", "event step @0.5 t0 int 1", "complete run", "end run",
                                "start peck"}));
}

TEST_F(AnimationStateTest, TimeScaleAndEndTimeDriveCompletion) {
    const TrackEntry idle = state.SetAnimation(0, "idle", false);
    EXPECT_FLOAT_EQ(idle.AnimationEnd(), 2.0f);
    idle.SetTimeScale(2);
    Step(0.5f);
    EXPECT_NEAR(idle.TrackTime(), 1.0f, kEpsilon);
    EXPECT_FALSE(idle.IsComplete());
    EXPECT_FALSE(idle.IsFinished());
    Step(0.5f);
    EXPECT_TRUE(idle.IsComplete());

    const TrackEntry cut = state.SetAnimation(0, "idle", false);
    // Cutting the 2 s idle at 0.5 s also moves the queued start there, so a 0.6 s step leaves 0.1
    // s for run.
    cut.SetAnimationEnd(0.5f);
    const TrackEntry next = state.AddAnimation(0, "run", true, 0);
    Step(0.6f);
    EXPECT_FALSE(cut.IsValid());
    EXPECT_TRUE(cut.IsFinished());
    EXPECT_NEAR(next.TrackTime(), 0.1f, kEpsilon);
}

TEST_F(AnimationStateTest, ZeroStepPosesAtOnce) {
    state.SetAnimation(0, "peck", false);
    state.Update(0);
    state.Apply(skeleton);
    EXPECT_NEAR(Rotation("body"), -10, kEpsilon);
    state.SetAnimation(0, "idle", false);
    state.Update(0);
    state.Apply(skeleton);
    // The -10 that peck left on the body must not linger once idle has replaced it.
    EXPECT_NEAR(Rotation("body"), 0, kEpsilon);
    EXPECT_NEAR(skeleton.FindSlot("head")->color.g, 1, kEpsilon);
}

TEST_F(AnimationStateTest, CrossfadeBlendsSharedKeysAndFadesTheRestBackToSetup) {
    const TrackEntry run = state.SetAnimation(0, "run", true);
    Step(0);
    state.SetAnimation(0, "peck", false, 0.2f);
    // Halfway through the 0.2 s fade each side weighs 0.5. Run at 0.1 s has the leg at -20 + 40 *
    // 0.2 = -12, so half of that remains; peck's -22.5 on the head is likewise halved.
    Step(0.1f);
    EXPECT_NEAR(Rotation("body"), (5 + -10) / 2.0f, kEpsilon); // keyed by both: halfway
    EXPECT_NEAR(Rotation("leg"), -90 + -12 * 0.5f, kEpsilon);  // run only: fading towards setup
    EXPECT_NEAR(Rotation("head"), 90 - 22.5f * 0.5f, kEpsilon); // peck only: fading in from setup
    // The replaced entry stays alive while it fades and is released when the fade ends.
    EXPECT_TRUE(run.IsValid());
    Step(0.1f);
    EXPECT_FALSE(run.IsValid());
    EXPECT_NEAR(Rotation("leg"), -90, kEpsilon);
    EXPECT_NEAR(Rotation("body"), -10, kEpsilon);
}

TEST_F(AnimationStateTest, StaleHandlesAndUnknownNamesNeverCrash) {
    TrackEntry entry = state.SetAnimation(0, "run", true);
    Watch(entry);
    state.ClearTrack(0);
    EXPECT_EQ(journal, (Journal{"end run"}));
    EXPECT_FALSE(entry);
    entry.SetTimeScale(3);
    entry.SetLoop(false);
    entry.OnEnd([](TrackEntry) { FAIL() << "gone entries call nothing"; });
    EXPECT_EQ(entry.TrackTime(), 0);
    EXPECT_EQ(entry.AnimationName(), "");
    // A new entry reusing the slot is not the old handle.
    const TrackEntry fresh = state.SetAnimation(0, "peck", false);
    EXPECT_FALSE(entry.IsValid());
    EXPECT_FALSE(entry == fresh);

    LogCapture log;
    EXPECT_FALSE(state.SetAnimation(0, "dance", true));
    EXPECT_TRUE(log.Contains("'bird'"));
    EXPECT_TRUE(log.Contains("'dance'"));
    EXPECT_FALSE(state.AddAnimation(9, "run", true));
    EXPECT_EQ(state.Current(0), fresh); // the bad calls left the track alone

    // A handle may outlive its AnimationState; it then has to read as invalid and finished.
    TrackEntry outlived;
    {
        AnimationState shortLived(skeleton.DataPtr());
        outlived = shortLived.SetAnimation(0, "run", true);
        EXPECT_TRUE(outlived.IsValid());
    }
    EXPECT_FALSE(outlived.IsValid());
    EXPECT_TRUE(outlived.IsFinished());
}

TEST_F(AnimationStateTest, CallbacksMayDriveTheStateWhileItIsFiring) {
    // A sequence that chains one-shots from completion callbacks, the way game code waits on them.
    TrackEntry peck = state.SetAnimation(0, "peck", false);
    peck.OnComplete([this](TrackEntry done) {
        journal.push_back("complete " + std::string(done.AnimationName()));
        // Watch is attached after SetAnimation, yet the journal holds "start fail", so a start
        // raised inside a callback is delivered only after Watch has registered.
        Watch(state.SetAnimation(0, "fail", false));
    });
    Step(0.5f);
    EXPECT_EQ(state.Current(0).AnimationName(), "fail");
    Step(0.7f);
    EXPECT_EQ(journal, (Journal{"event shot @0.2 t0 seed", "complete peck", "start fail", "event fail @0.6 t0",
                                "complete fail"}));
}

} // namespace
} // namespace engine
