// The football scene as the player meets it: loaded by name, played through the keys and the
// pointer, with the shipped rigs and setup file.
#include <cmath>
#include <filesystem>
#include <fstream>

#include "GameFixture.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/Content.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"
#include "game/level/Gameplay.h"
#include "game/modes/Football.h"
#include "game/modes/FootballHud.h"
#include "game/modes/FootballSetup.h"

using namespace game;
using State = Football::FootballState;
using engine::KeyCode;
using engine::Vec2;
using engine::Vec3;

namespace {
// Every wait in these tests counts steps of this length, so `Frames(60)` stands for one second of
// play.
constexpr float dt = 1.0f / 60.0f;
const Vec2 leftHalf{100, 1200}, rightHalf{980, 1200}; // pixels on the 1080 x 1920 test screen

// When a thrown ball comes down through the target: the rise to the apex and the fall from it.
float ArrivalSeconds(Vec3 from, Vec3 target) {
    // The apex is at least 1 above the start and 2.5 above the target, so neither square root gets
    // a negative number. From the head at 0.2 down to -1.4, the start decides: max(1.2, 1.1) gives
    // 1.2, a rise of 1 and a fall of 2.6.
    const float apex = std::max(from.y + 1, target.y + 2.5f);
    return std::sqrt(2 * (apex - from.y) / Football::g) + std::sqrt(2 * (apex - target.y) / Football::g);
}
} // namespace

struct FootballFixture : GameFixture {
    // The content root and the time scale are global, so both are set before the base fixture
    // starts up. Anything it loads then comes from the source tree, and a scale left by another
    // test does not count.
    void SetUp() override {
        engine::Content::SetRoot(std::string(GRIBBLET_SOURCE_DIR) + "/content");
        engine::Time::SetTimeScale(1);
        GameFixture::SetUp();
    }
    void TearDown() override {
        GameFixture::TearDown();
        engine::Content::SetRoot("content");
    }

    // The seed goes in before the scene loads, so the random choices of a run repeat. It can be
    // called in the middle of a test for a fresh run. References to the football of the previous
    // scene must not be used after that.
    Football& Arrive(uint32_t seed = 7) {
        engine::Random::InitState(seed);
        EXPECT_TRUE(world->LoadSceneImmediate("Football"));
        Frames(1);
        Football* football = Football::Instance();
        EXPECT_NE(football, nullptr);
        return *football;
    }
    // Looks the instance up at each call, so it follows a reload. It needs a loaded football
    // scene, because the pointer is dereferenced unchecked.
    Football& Ball() { return *Football::Instance(); }
    engine::Input& In() { return world->GetInput(); }

    // A throw to the foot of `side` (0 left, 1 right), from wherever the ball is.
    float KickTaskTo(int side) {
        // The task picks its own side, so it is started again until the wanted one comes up. A
        // task started by hand replaces the waiting one without paying its stake, so the retries
        // leave the score alone.
        for (int i = 0; i < 50; ++i) {
            // Read before the start, because the throw takes its first step at once. The returned
            // time therefore counts from before that step, and callers begin their clock at `dt`,
            // not at 0.
            const Vec3 from = Ball().BallPosition();
            Ball().StartKickTask(0);
            if (Ball().currentKickLeftOrRight == side) return ArrivalSeconds(from, Ball().CurrentKickPoint());
        }
        ADD_FAILURE() << "no throw to side " << side;
        return 0;
    }

    // Steps until the ball is lost or a task is scored; true when it was caught.
    bool UntilCaughtOrDropped(int32_t scoreBefore) {
        // A catch shows only in the score, which moves when the next task begins. The score is
        // compared before the state, and both before stepping, so an outcome already reached costs
        // no frame. The limit of 240 frames is four seconds.
        for (int i = 0; i < 240; ++i) {
            if (Ball().GetScore() != scoreBefore) return true;
            if (Ball().GetState() == State::FS_BallDropped) return false;
            Frames(1);
        }
        ADD_FAILURE() << "neither caught nor dropped";
        return false;
    }

    // Takes exactly one frame, which callers must add to their own clock. The release is only
    // queued here and needs a later frame to be seen.
    void TapAt(Vec2 pixels) {
        In().PushPointerDown(pixels);
        Frames(1);
        In().PushPointerUp(pixels);
    }
    void PressKey(KeyCode key) {
        In().PushKeyDown(key);
        Frames(1);
        In().PushKeyUp(key);
    }

    // The ball must first fly to the head, so the balance state comes some frames after the task
    // starts. Gives up after four seconds and returns false, which the callers turn into a fatal
    // failure.
    bool ReachBalance() {
        Ball().StartBalanceTask(0);
        for (int i = 0; i < 240 && Ball().GetState() != State::FS_Balance; ++i) Frames(1);
        return Ball().GetState() == State::FS_Balance;
    }
};

TEST_F(FootballFixture, ThrowComesDownThroughItsTargetAfterRiseAndFall) {
    // The starts and targets cover both ways of choosing the apex: the foot-to-foot throw is ruled
    // by the target, the one off the head by the start.
    const struct {
        Vec3 from, target;
    } cases[] = {{{1.9f, -2.5f}, {0.6f, -1.85f}},   // from the grass up to a foot
                 {{-1.25f, -1.85f}, {0.6f, -1.85f}}, // foot to foot: apex 2.5 above
                 {{0.15f, 0.2f}, {-1.4f, -1.4f}},    // off the head down to a volley
                 {{0.6f, -1.85f}, {0.15f, 0.2f}}};   // up onto the head
    Arrive();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.x << "," << c.from.y << " -> " << c.target.x << "," << c.target.y);
        Ball().ball->Owner().SetPosition(c.from);
        Ball().ThrowBall(c.target); // its first step is taken at once
        const float arrival = ArrivalSeconds(c.from, c.target);
        Vec3 before = c.from, now = Ball().BallPosition();
        float t = dt;
        // Height alone is not enough, as a throw to a higher target passes that height on the way
        // up too. The crossing counts only when the ball was above, is now at or below, and is
        // falling. The three-second limit keeps a bad throw from looping forever.
        while (!(now.y <= c.target.y && before.y > c.target.y && Ball().ballVelocity.y < 0) && t < 3) {
            Frames(1);
            before = now;
            now = Ball().BallPosition();
            t += dt;
        }
        ASSERT_LT(t, 3) << "never came down through the target";
        // The tolerance is far finer than a frame of about 0.0167 s, so the crossing is
        // interpolated. With the ball 0.10 above the target before and 0.05 below it now, k is
        // 0.10 / 0.15, two thirds of the way through the last step.
        const float k = (before.y - c.target.y) / (before.y - now.y); // where between the two frames
        EXPECT_NEAR(t - dt + k * dt, arrival, 1e-3f);
        EXPECT_NEAR(before.x + k * (now.x - before.x), c.target.x, 1e-3f);
    }
}

// A tap opens its catching window 0.05 s later and keeps it open for 0.25 s, so a tap works when
// it leads the ball by between 0.05 and 0.30 s. The leads of 0.26 and 0.33 lie on either side of
// the far end.
TEST_F(FootballFixture, KickCatchesOnlyInsideItsWindowAndASecondTapRestartsIt) {
    const float windowMiddle = 0.05f + 0.125f;
    const struct {
        const char* what;
        // The leads within one case must fall from tap to tap, because the clock below only runs
        // forward.
        std::vector<std::pair<bool, float>> taps; // (correct foot, seconds before the ball arrives)
        bool caught;
    } cases[] = {{"in time", {{true, windowMiddle}}, true},
                 {"long before", {{true, 0.6f}}, false},
                 {"too late: the window opens 0.05 s after the tap", {{true, 0.05f}}, false},
                 {"early, as the window closes", {{true, 0.26f}}, true},
                 {"too early: the window is a quarter second", {{true, 0.33f}}, false},
                 {"the wrong foot", {{false, windowMiddle}}, false},
                 {"long before, then again in time", {{true, 0.6f}, {true, windowMiddle}}, true},
                 {"wrong foot, then the right one", {{false, 0.4f}, {true, windowMiddle}}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Arrive();
        for (int side = 0; side < 2; ++side) {
            SCOPED_TRACE(side == 0 ? "left" : "right");
            // A missed kick ends the run, so the right foot then needs a new scene. After a catch
            // the same run goes on, and the score keeps the first stake, which is why `before` is
            // read again for each side.
            if (Ball().GetState() == State::FS_BallDropped) Arrive();
            const int32_t before = Ball().GetScore();
            const float arrival = KickTaskTo(side);
            float t = dt; // the throw's first step is already taken
            for (const auto& [correct, lead] : c.taps) {
                // Stopping half a frame early puts the tap on the frame nearest to the wanted
                // moment, never more than half a step away.
                for (; t < arrival - lead - dt / 2; t += dt) Frames(1);
                // True when the left half is to be tapped. For a ball to the right (side 1) and a
                // wrong foot, both sides of the comparison are false, which gives left.
                const bool left = (side == 0) == correct;
                TapAt(left ? leftHalf : rightHalf);
                t += dt;
            }
            EXPECT_EQ(UntilCaughtOrDropped(before), c.caught);
            if (c.caught) {
                // The run holds exactly one more stake, however many throws were started to get
                // the wanted side.
                EXPECT_EQ(Ball().GetScore(), before + Ball().kicks[0].stake);
                EXPECT_NE(Ball().GetState(), State::FS_BallDropped);
            }
        }
    }
}

TEST_F(FootballFixture, PointerOnTheLeftAndRightArrowInOneFrameKickLeft) {
    Arrive();
    const float arrival = KickTaskTo(0);
    // 0.175 s is the middle of the catching window, 0.05 + 0.25 / 2, so the catch below does not
    // hang on a single frame.
    for (float t = dt; t < arrival - 0.175f - dt / 2; t += dt) Frames(1);
    // Both inputs are queued before the same frame, so the order of arrival cannot decide between
    // them. Only the fixed preference for the pointer can.
    In().PushPointerDown(leftHalf);
    In().PushKeyDown(KeyCode::Right);
    Frames(1);
    EXPECT_EQ(Ball().bird->Current(0).AnimationName(), Ball().kicks[0].kickAnimationNames[0]);
    In().PushPointerUp(leftHalf);
    In().PushKeyUp(KeyCode::Right);
    EXPECT_TRUE(UntilCaughtOrDropped(0)) << "the left foot met the ball";
}

TEST_F(FootballFixture, TiltFollowsThePointerFirstAndReturnsToUprightAtFivePerSecond) {
    Arrive();
    ASSERT_TRUE(ReachBalance());
    EXPECT_EQ(Ball().currentBalanceBirdPosition, 0);
    // The track time runs with the tilt: -1 is the start of the animation, 0 its middle and 1 its
    // end.
    EXPECT_NEAR(Ball().balanceTrackEntry.TrackTime(), Ball().balanceTrackEntry.AnimationEnd() / 2, 1e-4f);
    In().PushPointerDown(leftHalf);
    In().PushKeyDown(KeyCode::Right);
    // Six frames at 5 per second move the tilt by 5 * 6 / 60, to -0.5, still short of the full
    // tilt.
    for (int i = 1; i <= 6; ++i) {
        Frames(1);
        EXPECT_NEAR(Ball().currentBalanceBirdPosition, -5 * dt * float(i), 1e-4f) << "the pointer wins: left";
    }
    In().PushPointerUp(leftHalf);
    In().PushKeyUp(KeyCode::Right);
    // The way back from -0.5 takes six frames. The last two check that the tilt stays at 0 instead
    // of swinging over to the right.
    for (int i = 1; i <= 8; ++i) {
        Frames(1);
        ASSERT_EQ(Ball().GetState(), State::FS_Balance);
        EXPECT_NEAR(Ball().currentBalanceBirdPosition, std::min(0.0f, -0.5f + 5 * dt * float(i)), 1e-4f);
    }
    EXPECT_EQ(Ball().currentBalanceBirdPosition, 0) << "exactly upright, no overshoot";
    // The bird is scrubbed to its tilt: upright is the middle of the balancing animation.
    EXPECT_NEAR(Ball().balanceTrackEntry.TrackTime(), Ball().balanceTrackEntry.AnimationEnd() / 2, 1e-4f);
    In().PushKeyDown(KeyCode::Right);
    Frames(3);
    EXPECT_NEAR(Ball().currentBalanceBirdPosition, 15 * dt, 1e-4f);
    // Three frames give a tilt of 0.25, so the track stands at (1 + 0.25) / 2, or 0.625 of the
    // animation.
    EXPECT_NEAR(Ball().balanceTrackEntry.TrackTime(), Ball().balanceTrackEntry.AnimationEnd() * (1 + 15 * dt) / 2, 1e-4f);
}

TEST_F(FootballFixture, BallRollsOffTheHeadWithoutHelpAndEndsTheRun) {
    Arrive();
    ASSERT_TRUE(ReachBalance());
    // The ball starts on the top with a push of random direction, so the size is checked here and
    // the sign is kept for the end of the test.
    const float v0 = Ball().currentBalanceBallVelocity;
    EXPECT_GE(std::fabs(v0), 0.1f);
    EXPECT_LE(std::fabs(v0), 0.5f);
    const Vec3 top = Ball().balances[0].top->GetPosition();
    EXPECT_NEAR(Ball().BallPosition().x, top.x, 1e-4f);
    EXPECT_NEAR(Ball().BallPosition().y, top.y, 1e-4f);
    int frames = 0;
    for (; frames < 600 && Ball().GetState() == State::FS_Balance; ++frames) {
        Frames(1);
        // The last step may carry the ball past 1 before the state changes, hence the extra 0.2.
        EXPECT_LE(std::fabs(Ball().GetBalancePosition()), 1.0f + 0.2f);
    }
    EXPECT_EQ(Ball().GetState(), State::FS_BallDropped);
    EXPECT_LT(frames, int(Football::balanceSeconds * 60)) << "it runs away from the top by itself";
    EXPECT_EQ(Ball().GetScore(), 0);
    EXPECT_EQ(Ball().ballVelocity.x > 0, v0 > 0) << "it leaves the head the way it rolled";
}

TEST_F(FootballFixture, StakeIsScoredWhenTheNextTaskBegins) {
    Arrive();
    const float arrival = KickTaskTo(1);
    const int32_t stake = Ball().kicks[0].stake;
    ASSERT_GT(stake, 0);
    // The stake waits in its own field while the task is open and reaches the score only
    // afterwards.
    EXPECT_EQ(Ball().stakeScore, stake);
    for (float t = dt; t < arrival - 0.175f - dt / 2; t += dt) Frames(1);
    EXPECT_EQ(Ball().GetScore(), 0) << "not while the kick is still to be made";
    PressKey(KeyCode::Right);
    ASSERT_TRUE(UntilCaughtOrDropped(0));
    EXPECT_EQ(Ball().GetScore(), stake);

    // A balance pays only when its three seconds are over; here the ball is held on the top.
    ASSERT_TRUE(ReachBalance());
    const int32_t balanceStake = Ball().balances[0].stake;
    // Position and velocity are put back to zero before each frame, so the ball cannot build up a
    // roll. The loop ends about three frames before the time is up, so the score can be seen
    // unpaid until then.
    for (float t = 0; t < Football::balanceSeconds - 0.05f; t += dt) {
        Ball().currentBalanceBallPosition = 0;
        Ball().currentBalanceBallVelocity = 0;
        Frames(1);
        ASSERT_EQ(Ball().GetState(), State::FS_Balance);
        ASSERT_EQ(Ball().GetScore(), stake);
    }
    // Ten frames are enough for the rest of the balance. The loop stops as soon as the state
    // changes, before the following task can add a stake.
    for (int i = 0; i < 10 && Ball().GetState() == State::FS_Balance; ++i) Frames(1);
    EXPECT_NE(Ball().GetState(), State::FS_Balance);
    EXPECT_EQ(Ball().GetScore(), stake + balanceStake);

    // The task during which the run ends scores nothing.
    KickTaskTo(0);
    // No tap is made, so the ball falls. The score must be the same as before the throw.
    EXPECT_FALSE(UntilCaughtOrDropped(stake + balanceStake));
    EXPECT_EQ(Ball().GetScore(), stake + balanceStake);
}

// Equal is not a record: a run of 3 against a stored 3 shows "best: 3", and a run of 0 with
// nothing stored shows "best: 0".
TEST_F(FootballFixture, BestScoreIsKeptAsTheMaximumAndTheSceneStartsAgain) {
    const struct {
        std::optional<int32_t> stored;
        int32_t run, kept;
        const char* text;
    } cases[] = {{std::nullopt, 0, 0, "best: 0"}, {5, 3, 5, "best: 5"}, {2, 3, 3, "new record"}, {3, 3, 3, "best: 3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Cleared for each case, so the empty `stored` really means that the key is missing. The
        // store is filled before the scene loads.
        store.DeleteAll();
        if (c.stored) store.SetInt("footballScore", *c.stored);
        Arrive();
        Ball().score = c.run;
        KickTaskTo(0);
        const int saves = store.SaveCount();
        ASSERT_FALSE(UntilCaughtOrDropped(c.run));
        // The default of -1 tells a missing key from a stored 0, so the first case also proves
        // that a score of 0 is written.
        EXPECT_EQ(store.GetInt("footballScore", -1), c.kept);
        EXPECT_GT(store.SaveCount(), saves) << "a best score survives the game being killed";
        EXPECT_EQ(Ball().hud->bestScore->text, c.text);
    }
    // Two seconds of bouncing, then a fresh run in a fresh scene.
    const engine::Ref<Football> old(&Ball());
    float lowest = 0;
    // Stops two frames before the restart is due, and the four frames afterwards step across that
    // moment.
    for (int i = 0; i < int(Football::restartSeconds * 60) - 2; ++i) {
        Frames(1);
        ASSERT_TRUE(old) << "still bouncing at frame " << i;
        lowest = std::min(lowest, old->BallPosition().y);
    }
    EXPECT_GE(lowest, Football::bounceGround - 1e-3f) << "the ball bounces on the grass";
    Frames(4);
    EXPECT_FALSE(old);
    ASSERT_NE(Football::Instance(), nullptr);
    EXPECT_EQ(world->GetActiveScene()->GetName(), "Football");
    EXPECT_EQ(Ball().GetScore(), 0);
    EXPECT_NE(Ball().GetState(), State::FS_BallDropped);
}

TEST_F(FootballFixture, EscapeAndTheHomeButtonLeaveForTheStartScreen) {
    enum Way { EscapeKey, HomeButton, EscapeAsTheNextRunIsDue };
    for (const Way way : {EscapeKey, HomeButton, EscapeAsTheNextRunIsDue}) {
        SCOPED_TRACE(int(way));
        const bool button = way == HomeButton;
        Arrive();
        if (way == EscapeAsTheNextRunIsDue) {
            KickTaskTo(0);
            ASSERT_FALSE(UntilCaughtOrDropped(0));
            // Leaves eight frames until the restart. Escape is pressed then, so the restart falls
            // due during the fade and must not bring the football scene back.
            Frames(int(Football::restartSeconds * 60) - 8); // the fade home outlasts the drop
        }
        if (button) {
            engine::Node* home = world->FindNode("Canvas")->FindChild("UiMargins/Home");
            ASSERT_NE(home, nullptr);
            const auto c = home->GetComponent<engine::UiRect>()->GetCanvasCorners();
            // The mean of the four corners is the middle of the button. The pointer works in
            // screen pixels, so the canvas point is converted first.
            const Vec2 at = engine::Canvas::Of(*home)->CanvasToScreen((c[0] + c[1] + c[2] + c[3]) * 0.25f);
            ASSERT_LT(at.x, 540.0f) << "on the left half, yet it must not kick";
            TapAt(at);
            EXPECT_EQ(std::string(Ball().bird->Current(0).AnimationName()).find("_left"), std::string::npos)
                << "the bird did not kick";
        } else {
            PressKey(KeyCode::Escape);
        }
        for (int i = 0; i < 60 && world->GetActiveScene()->GetName() == "Football"; ++i) Frames(1);
        ASSERT_EQ(world->GetActiveScene()->GetName(), "Scene1");
        Frames(2);
        ASSERT_NE(Gameplay::Instance(), nullptr);
        EXPECT_TRUE(Gameplay::Instance()->startScreen->IsActiveSelf());
    }
}

TEST_F(FootballFixture, ShippedSetupLoadsCleanly) {
    // Created before the scene loads, because the setup file is read during the load.
    engine::LogCapture log;
    Arrive();
    for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find("football"), std::string::npos) << line.text;
    // The built-in set has two kicks as well, so the count alone would not show that the file was
    // used. The log check above does that.
    EXPECT_EQ(Ball().kicks.size(), 2u);
    EXPECT_EQ(Ball().balances.size(), 1u);
    EXPECT_NE(Ball().rotateBone, nullptr);
}

TEST(FootballSetupFile, BadDataIsRejectedWithFileEntryAndField) {
    // Three kicks, one more than the built-in set, so a fallback shows in the count.
    const std::string good = R"({"kicks": [
        {"name": "a", "kickPoints": [[-1, -1.8], [1, -1.8]], "idleAnimation": "idle", "kickAnimations": ["l", "r"], "stake": 1},
        {"name": "b", "kickPoints": [[-1, -1.4], [1, -1.4]], "idleAnimation": "idle", "kickAnimations": ["l", "r"], "stake": 2},
        {"name": "c", "kickPoints": [[-2, -1.4], [2, -1.4]], "idleAnimation": "idle", "kickAnimations": ["l", "r"], "stake": 3}],
      "balances": [{"name": "head", "center": [0, -0.8], "top": [0, 0.2], "left": [-0.9, -0.2], "right": [0.9, -0.2],
                    "idleAnimation": "idle", "playAnimation": "tilt", "stake": 5}]})";
    // Replaces the first match only, and the text must occur in `good`, or `replace` throws. The
    // animation case therefore searches up to "playAnimation", which skips the kicks and hits the
    // balance.
    auto with = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const struct {
        const char* what;
        std::string text;
        std::vector<std::string> logged;
        // A rejected entry does not take the others with it: with "x" put in front there are four
        // entries, and three kicks remain.
        size_t kicks; // 2 when the built-in kicks are played instead
    } cases[] = {
        {"good", good, {}, 3},
        {"not JSON", "{\"kicks\": [", {"not valid JSON"}, 2},
        {"a stake below zero", with("\"stake\": 2", "\"stake\": -1"),
         {"kicks entry 1 (b): field 'stake': must be between 0 and 1000 (got -1)"}, 2},
        {"a kick point under the ground", with("[[-2, -1.4]", "[[-2, -2.6]"),
         {"kicks entry 2 (c): field 'kickPoints[0]': must be above the ground line"}, 2},
        {"one foot only", with("[[-2, -1.4], [2, -1.4]]", "[[-2, -1.4]]"),
         {"kicks entry 2 (c): field 'kickPoints': must list two points"}, 2},
        {"a stake that is not whole", with("\"stake\": 3", "\"stake\": 2.5"),
         {"kicks entry 2 (c): field 'stake': must be a whole number"}, 2},
        {"an unknown animation", with("\"idleAnimation\": \"idle\", \"playAnimation\"", "\"idleAnimation\": \"moonwalk\", \"playAnimation\""),
         {"balances entry 0 (head): field 'idleAnimation': the bird has no animation 'moonwalk'",
          "field 'balances': 0 usable entries, 1 needed"}, 3},
        {"a balance without its top", with("\"top\": [0, 0.2], ", ""), {"balances entry 0 (head): field 'top': is required"}, 3},
        {"an entry that is not an object", with("{\"kicks\": [", "{\"kicks\": [\"x\", "), {"kicks entry 0: an entry must be an object"}, 3},
        // Found by the fuzzer: a name that is not a text threw out of the reader.
        {"a name that is not a text", with("{\"name\": \"c\",", "{\"name\": [1],"),
         {"kicks entry 2: field 'name': must be a text"}, 2},
    };
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "gribblet-football-setup";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "football.json").string();
    // Stands in for the skeleton's list of animations, so the reader runs without a scene.
    const AnimationCheck bird = [](std::string_view name) { return name != "moonwalk"; };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The temporary stream closes at the end of this statement, so the whole text is on disk
        // before the reader opens the file.
        std::ofstream(path, std::ios::trunc) << c.text;
        engine::LogCapture log;
        const FootballSetup setup = LoadFootballSetup(path, bird);
        for (const std::string& fragment : c.logged) {
            EXPECT_TRUE(log.Contains(path + ": " + fragment) || log.Contains(fragment)) << fragment;
            EXPECT_TRUE(log.Contains(path)) << "names the file";
        }
        if (c.logged.empty()) {
            // The message is built only when the check fails, so `front()` is not reached on an
            // empty list.
            EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
        }
        EXPECT_EQ(setup.kicks.size(), c.kicks);
        EXPECT_GE(setup.balances.size(), 1u) << "always something to balance";
    }
    std::filesystem::remove_all(dir);
    // The folder is gone by now, so the file cannot exist. The new capture keeps the lines of this
    // last load apart from the others.
    engine::LogCapture log;
    EXPECT_EQ(LoadFootballSetup((dir / "missing.json").string()).kicks.size(), 2u);
    EXPECT_TRUE(log.Contains("missing.json: cannot be read"));
}
