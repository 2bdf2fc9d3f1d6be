#include "../level/LevelFixture.h"
#include "engine/platform/SystemActions.h"
#include "game/frame/GameSettings.h"
#include "game/frame/GameStore.h"
#include "game/level/CameraBehavior.h"

using namespace game;

namespace {
// A system that says what the player prefers and counts the buzzes it is asked for.
struct FakeSystem : engine::SystemActions {
    bool calm = false;
    std::vector<int> buzzes;
    bool OpenUrl(const std::string&) override { return true; }
    Shared ShareFile(const std::string&, const std::string&, const std::string&) override { return {}; }
    std::string Locale() const override { return ""; }
    std::string TimeZone() const override { return ""; }
    bool PrefersReducedMotion() const override { return calm; }
    void Vibrate(int milliseconds) override { buzzes.push_back(milliseconds); }
};

struct MotionFixture : LevelFixture {
    FakeSystem system;
    void SetUp() override {
        engine::InstallSystem(&system);
        LevelFixture::SetUp();
    }
    void TearDown() override {
        LevelFixture::TearDown();
        engine::InstallSystem(nullptr);
    }
};
} // namespace

// Until the player chooses, less motion follows the system and vibration is its opposite; the
// player's own choice then stands whatever the system says.
TEST_F(MotionFixture, SwitchesFollowTheSystemUntilThePlayerChooses) {
    Arrive();
    for (bool calm : {false, true}) {
        system.calm = calm;
        EXPECT_EQ(GameSettings::ReducedMotion(), calm);
        EXPECT_EQ(GameSettings::Vibration(), !calm);
    }
    GameSettings* settings = Play().settings->GetComponent<GameSettings>();
    settings->MotionClicked();   // the system prefers calm: less motion was on, now off
    settings->VibrationClicked(); // and vibration was off, now on
    system.calm = false;
    EXPECT_FALSE(GameSettings::ReducedMotion());
    system.calm = true;
    EXPECT_FALSE(GameSettings::ReducedMotion()) << "the stored choice wins";
    EXPECT_TRUE(GameSettings::Vibration());
    EXPECT_EQ(settings->motionText->text, "LESS MOTION OFF");
}

TEST_F(MotionFixture, LessMotionStillsTheCameraShakeAndPush) {
    system.calm = true;
    Start(Cob(12));
    CameraBehavior& camera = *CameraBehavior::Instance();
    Frames(30);
    const engine::Vec3 rest = camera.camera->GetNode()->GetPosition();
    camera.Shake();
    Frames(3);
    EXPECT_EQ(camera.camera->GetNode()->GetPosition(), rest);
    camera.Push(90);
    Frames(4);
    EXPECT_EQ(camera.camera->GetNode()->GetPosition(), rest);

    Play().settings->GetComponent<GameSettings>()->MotionClicked(); // motion back on
    camera.Shake();
    Frames(3);
    EXPECT_NE(camera.camera->GetNode()->GetPosition(), rest);
}

TEST_F(MotionFixture, PecksAndTheEndBuzzOnlyWithVibrationOn) {
    Start(Cob(3));
    Arrange({{&SeedAt(0), 0.1f}});
    Play().Attack();
    ASSERT_EQ(system.buzzes, std::vector<int>{12}) << "a peck";
    Play().Finish(true);
    EXPECT_EQ(system.buzzes.back(), 250) << "a fail";

    system.buzzes.clear();
    Store().SetInt("settings.vibration", 0);
    Play().Attack();
    EXPECT_TRUE(system.buzzes.empty());
}
