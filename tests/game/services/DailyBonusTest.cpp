/*
 * Tests the daily bonus from the server's clock to the coins: the parsing of the server's reply,
 * the claim window and series kept by the online manager, and the panel that goes from connecting
 * through countdown or biting to collecting. Many tests write the manager's clock directly; those
 * about requests use a real fetcher, against a dead port or a small local server. Game time
 * advances by frames of 1/60 s while the network needs real time, so loops that wait for replies
 * also sleep.
 */
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <mutex>
#include <thread>

#include "GameFixture.h"
#include "engine/core/Input.h"
#include "engine/net/native/HttpGetText.h"
#include "game/frame/MainManager.h"
#include "game/level/Gameplay.h"
#include "game/screens/DailyBonus.h"
#include "game/services/OnlineManager.h"

namespace game {
namespace {

// A float-exact server time, so the stored claim time is easy to predict.
constexpr int32_t kT0 = 1700000000;
// A double, so that sums with the start time stay exact to the second; a 32-bit float could not
// hold them.
constexpr double kHour = 3600;

struct DailyBonusTest : GameFixture {
    // The fetcher and the server address are set outside the world, so without this reset they
    // would carry over into the next test.
    void TearDown() override {
        engine::InstallFetcher(nullptr);
        OnlineManager::SetTimeServer("http://127.0.0.1:8080/");
        GameFixture::TearDown();
    }

    OnlineManager* LaunchToScene() {
        Launch();
        Frames(2);
        return OnlineManager::GetInstance();
    }

    // Shows the panel directly, without the fade of the normal way in, and gives null when there
    // is no gameplay scene. The one frame lets the panel run once before it is looked at.
    DailyBonus* OpenPanel() {
        Gameplay* gameplay = Gameplay::Instance();
        if (gameplay == nullptr) return nullptr;
        gameplay->dailyBonus->SetActive(true);
        Frames(1);
        return gameplay->dailyBonus->GetComponent<DailyBonus>();
    }

    // Steps frames, letting real time pass for the network, until `done` or the frame limit.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 600) {
        // The condition is tested before each frame, so one that already holds costs no frame. It
        // is asked once more at the end and must therefore have no side effects.
        for (int i = 0; i < maxFrames && !done(); ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    // One press takes two frames, because down and up must be seen apart for the next press to
    // count as new.
    void Press() {
        world->GetInput().PushKeyDown(engine::KeyCode::Space);
        Frames(1);
        world->GetInput().PushKeyUp(engine::KeyCode::Space);
        Frames(1);
    }
};

// The edges are the limits of a signed 32-bit number: 2147483647 passes and 2147483648 does not.
// The whole text must be the number, so spaces, a line end, a plus sign or a fraction make it
// invalid.
TEST(ServerTime, OnlyAWholeThirtyTwoBitNumberIsATime) {
    struct Case {
        const char* text;
        bool ok;
        int32_t value;
    } const cases[] = {
        {"1700000000", true, 1700000000}, {"-5", true, -5}, {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483648LL}, {"2147483648", false, 0}, {"123.5", false, 0},
        {"abc", false, 0}, {"", false, 0}, {" 12", false, 0}, {"12\n", false, 0}, {"+12", false, 0},
        {"-", false, 0}, {"99999999999999999999", false, 0},
    };
    for (const Case& c : cases) {
        const auto parsed = OnlineManager::ParseServerTime(c.text);
        EXPECT_EQ(parsed.has_value(), c.ok) << "'" << c.text << "'";
        if (c.ok && parsed) {
            EXPECT_EQ(*parsed, c.value) << c.text;
        }
    }
}

TEST(DailyBonusPanel, CountdownShowsHoursMinutesSeconds) {
    // 3725 = 1 x 3600 + 2 x 60 + 5. A full day reads 24:00:00 and does not wrap round to zero.
    EXPECT_EQ(DailyBonus::FormatCountdown(3725), "01:02:05");
    EXPECT_EQ(DailyBonus::FormatCountdown(86400), "24:00:00");
    EXPECT_EQ(DailyBonus::FormatCountdown(59), "00:00:59");
}

TEST_F(DailyBonusTest, ClaimsFollowTheTwentyFourHourWindowAndTheSeries) {
    struct Case {
        const char* name;
        double hoursSinceClaim;
        bool paid;
        int32_t series;
    } const cases[] = {{"30 h later", 30, true, 4}, {"50 h later", 50, true, 0}, {"23 h later", 23, false, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture has already been set up once for the test, so each case first tears that
        // down and then starts with a new world and store.
        TearDown();
        SetUp();
        store.SetInt("lastTimeRewardedDB", kT0);
        store.SetInt("seriesLengthDB", 3);
        OnlineManager* online = LaunchToScene();
        ASSERT_NE(online, nullptr);
        EXPECT_EQ(online->GetTimeTillBonus(), -1); // no server time yet
        const double now = kT0 + c.hoursSinceClaim * kHour;
        // Sets the clock as a server reply would. No frame runs before the checks, so it stands
        // still at exactly this time.
        online->currentTimeDB = now;
        EXPECT_EQ(online->GetRewardSize(), c.paid ? 10 : 0);
        online->ClaimBonus();
        // After 30 hours the series grows from 3 to 4; after 50 it is too late and falls back to
        // 0; after 23 the claim is refused and 3 stays.
        EXPECT_EQ(online->seriesLengthDB, c.series);
        EXPECT_EQ(store.GetInt("seriesLengthDB"), c.series);
        // The stored time went through a 32-bit float: 128 s steps at this size.
        EXPECT_EQ(store.GetInt("lastTimeRewardedDB"), c.paid ? OnlineManager::RoundThroughFloat(now) : kT0);
        // A paid claim starts a full day again. The refused one has 24 - 23 = 1 hour left, which
        // is 3600 s.
        EXPECT_EQ(online->GetTimeTillBonus(), c.paid ? 86400 : 3600);
    }
    // The exact time is 1700108000, which is 13282093.75 steps of 128; rounding to 13282094 steps
    // gives 1700108032.
    EXPECT_EQ(OnlineManager::RoundThroughFloat(kT0 + 30 * kHour), 1700108032);
}

TEST_F(DailyBonusTest, AFirstClaimStartsNoSeries) {
    OnlineManager* online = LaunchToScene();
    ASSERT_NE(online, nullptr);
    online->currentTimeDB = kT0;
    // With no earlier claim the bonus is due at once. 0 means ready, unlike -1, which means the
    // time is not known yet.
    EXPECT_EQ(online->GetTimeTillBonus(), 0);
    online->ClaimBonus();
    EXPECT_EQ(online->seriesLengthDB, 0);
    EXPECT_EQ(store.GetInt("lastTimeRewardedDB"), kT0);
}

TEST_F(DailyBonusTest, PanelCountsDownThenPaysTenCoinsForTenBites) {
    store.SetInt("lastTimeRewardedDB", kT0);
    OnlineManager* online = LaunchToScene();
    ASSERT_NE(online, nullptr);
    DailyBonus* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetStep(), DailyBonus::Step::Connecting);
    EXPECT_TRUE(panel->connection->IsActiveSelf());

    // This is 3725 s short of a full day after the last claim, so the panel must show 01:02:05.
    online->currentTimeDB = kT0 + 86400 - 3725;
    Frames(1);
    EXPECT_FALSE(panel->connection->IsActiveSelf());
    EXPECT_TRUE(panel->timeLeft->IsActiveSelf());
    EXPECT_EQ(panel->timeLeftText->text, "01:02:05");

    // The clock jumps past the 24 hours while the panel is open, which must move on from countdown
    // to biting without being reopened.
    online->currentTimeDB = kT0 + 30 * kHour;
    ASSERT_TRUE(StepUntil([&] { return panel->GetStep() == DailyBonus::Step::Biting; }));
    EXPECT_TRUE(panel->worm->IsActiveSelf());
    // Each press is one bite and adds one coin to the prize shown.
    for (int i = 0; i < 10; ++i) Press();
    EXPECT_EQ(panel->GetBites(), 10);
    EXPECT_EQ(panel->prizeText->text, "10");
    ASSERT_TRUE(StepUntil([&] { return panel->GetStep() == DailyBonus::Step::Collect; }));
    Press(); // more taps pay nothing more
    EXPECT_EQ(panel->GetBites(), 10);

    MainManager* main = MainManager::GetInstance();
    ASSERT_NE(main, nullptr);
    // Read after the biting and just before collecting, so the difference of 10 comes from
    // GetClicked.
    const int32_t before = main->GetCoins();
    panel->GetClicked();
    Frames(1);
    EXPECT_EQ(main->GetCoins(), before + 10);
    EXPECT_EQ(store.GetInt("coins"), before + 10);
    // The manager's own value may be finer than the stored one, so it is rounded the same way
    // before they are compared.
    EXPECT_EQ(store.GetInt("lastTimeRewardedDB"), OnlineManager::RoundThroughFloat(online->lastTimeRewardedDB));
    EXPECT_GT(store.GetInt("lastTimeRewardedDB"), kT0);
    EXPECT_EQ(panel->GetStep(), DailyBonus::Step::Countdown);
    EXPECT_EQ(online->GetRewardSize(), 0);
}

TEST_F(DailyBonusTest, WithoutAServerThePanelWaitsAndRetriesEveryFiveSeconds) {
    engine::HttpGetText fetcher(engine::HttpGetText::Limits{1, 64 * 1024});
    engine::InstallFetcher(&fetcher);
    OnlineManager::SetTimeServer("http://127.0.0.1:1/"); // nothing listens there
    OnlineManager* online = LaunchToScene();
    ASSERT_NE(online, nullptr);
    DailyBonus* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    // 16 s of frames: requests at about 0, 5, 10 and 15 s.
    for (int i = 0; i < 16 * 60; ++i) {
        Frames(1);
        // The failed connection is reported in real time. Without these pauses the 960 frames
        // could be over before the first failure came back, and the retries would be too few.
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    EXPECT_EQ(online->RequestsSent(), 4);
    EXPECT_EQ(online->GetTimeTillBonus(), -1);
    EXPECT_EQ(panel->GetStep(), DailyBonus::Step::Connecting);
    EXPECT_TRUE(panel->connection->IsActiveSelf());
}

// A time server of the test's own that counts its requests and answers what the test says.
struct TimeServerTest : DailyBonusTest {
    // The order matters: the handler is in place before the server listens, the port is bound
    // first so that its number is known, and the wait makes sure the server answers before the
    // game can send a request. The address must be set before a test launches the game.
    void SetUp() override {
        DailyBonusTest::SetUp();
        server.Get("/time.php", [this](const httplib::Request&, httplib::Response& res) {
            // The handler runs on the server's thread while a test may be changing the reply, so
            // both sides take this lock.
            std::lock_guard<std::mutex> lock(mutex);
            ++hits;
            res.set_content(reply, "text/plain");
        });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        engine::InstallFetcher(&fetcher);
        OnlineManager::SetTimeServer("http://127.0.0.1:" + std::to_string(port));
    }
    // The fetcher is taken out while the server still runs. Stopping the server ends its listening
    // loop; without that the join would wait forever.
    void TearDown() override {
        DailyBonusTest::TearDown();
        server.stop();
        thread.join();
    }

    httplib::Server server;
    std::thread thread;
    // Atomic because tests read the count without taking the lock.
    std::atomic<int> hits{0};
    std::mutex mutex;
    std::string reply = "1700000000";
    void Reply(const std::string& text) {
        std::lock_guard<std::mutex> lock(mutex);
        reply = text;
    }
    int port = 0;
    // Declared last, so it is destroyed first, before the server it talks to.
    engine::HttpGetText fetcher;
};

TEST_F(TimeServerTest, TheServerTimeArrivesAndKeepsRunning) {
    OnlineManager* online = LaunchToScene();
    ASSERT_NE(online, nullptr);
    // The clock stays at 0 until a valid reply has come.
    ASSERT_TRUE(StepUntil([&] { return online->currentTimeDB != 0; }));
    EXPECT_GE(online->currentTimeDB, kT0);
    const double first = online->currentTimeDB;
    Frames(60);
    // 60 frames add one second. The tolerance is smaller than a single frame of about 0.017 s, so
    // a lost or doubled frame would show.
    EXPECT_NEAR(online->currentTimeDB - first, 1.0, 0.01);
    // No new request before 15 minutes have passed.
    Frames(60 * 10);
    // Eleven seconds have run since the reply. A client still on the five-second retry would have
    // asked again by now.
    EXPECT_EQ(hits.load(), 1);
}

TEST_F(TimeServerTest, AFractionIsAFailureRetriedAfterFiveSeconds) {
    // The bad reply is set before the launch, because the first request goes out right at the
    // start.
    Reply("123.5");
    OnlineManager* online = LaunchToScene();
    ASSERT_NE(online, nullptr);
    ASSERT_TRUE(StepUntil([&] { return hits.load() == 1; }));
    StepUntil([] { return false; }, 60); // the failure comes back within a second
    EXPECT_EQ(online->currentTimeDB, 0);
    Reply("1700000000");
    // Six seconds leave room for the five-second wait and the answer. Two hits in all mean one
    // failure and one retry.
    ASSERT_TRUE(StepUntil([&] { return online->currentTimeDB != 0; }, 6 * 60));
    EXPECT_EQ(hits.load(), 2);
}

} // namespace
} // namespace game

namespace game {
namespace {

TEST_F(DailyBonusTest, PlayTimeIsStoredOnlyWhenAWholeSecondIsCrossed) {
    // Starting at 2.5 puts the first crossing, at 3, about half a second into the run.
    store.SetFloat("userTimePlayed", 2.5f);
    OnlineManager* online = LaunchToScene();
    ASSERT_NE(online, nullptr);
    float stored = store.GetFloat("userTimePlayed");
    int writes = 0;
    for (int i = 0; i < 200; ++i) {
        const float before = online->totalTimePlayed;
        Frames(1);
        const float after = online->totalTimePlayed;
        ASSERT_GT(after, before);
        if (std::floor(after) > std::floor(before)) {
            // What is stored is the total from before the frame that crosses the second: passing 3
            // saves a value just under 3, not the new total.
            EXPECT_EQ(store.GetFloat("userTimePlayed"), before) << "frame " << i;
            stored = before;
            ++writes;
        } else {
            // Between crossings the store must keep the last value written, which spares a write
            // in every frame.
            EXPECT_EQ(store.GetFloat("userTimePlayed"), stored) << "frame " << i;
        }
    }
    EXPECT_EQ(writes, 3); // 200 frames of 1/60 s from about 2.5 s cross 3, 4 and 5
}

} // namespace
} // namespace game

namespace game {
namespace {

// Biting alone claims nothing: the claim is recorded when the prize is collected, so leaving at
// the Collect step must keep the bonus available.
TEST_F(DailyBonusTest, ClosingBeforeCollectingClaimsNothingAndTheWormComesBack) {
    store.SetInt("lastTimeRewardedDB", kT0);
    OnlineManager* online = LaunchToScene();
    ASSERT_NE(online, nullptr);
    online->currentTimeDB = kT0 + 30 * kHour;
    DailyBonus* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(StepUntil([&] { return panel->GetStep() == DailyBonus::Step::Biting; }));
    for (int i = 0; i < 10; ++i) Press();
    ASSERT_TRUE(StepUntil([&] { return panel->GetStep() == DailyBonus::Step::Collect; }));

    Gameplay* gameplay = Gameplay::Instance();
    panel->CloseDailyBonus();
    // Closing goes through a fade, so the panel is still active for some frames after the call.
    ASSERT_TRUE(StepUntil([&] { return !gameplay->dailyBonus->IsActiveSelf(); }));
    EXPECT_TRUE(gameplay->startScreen->IsActiveSelf());
    // The claim time is unchanged, and so the reward of 10 is still offered.
    EXPECT_EQ(store.GetInt("lastTimeRewardedDB"), kT0);
    EXPECT_EQ(online->GetRewardSize(), 10);

    StepUntil([] { return false; }, 120); // the fade back in ends: one change of screen at a time
    gameplay->OpenDailyBonus();
    ASSERT_TRUE(StepUntil([&] { return gameplay->dailyBonus->IsActiveSelf(); }));
    ASSERT_TRUE(StepUntil([&] { return panel->GetStep() == DailyBonus::Step::Biting; }));
    // The same panel object is shown again, so its count from the first visit has to be cleared.
    EXPECT_EQ(panel->GetBites(), 0);
    EXPECT_TRUE(panel->tapToEat->IsActiveSelf());
}

} // namespace
} // namespace game
