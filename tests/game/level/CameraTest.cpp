/*
 * Checks how the view, the background and the coin bar follow the screen, the level and the purse.
 * The tests reach these objects through their Instance() calls, which are used only after Arrive
 * or Start has run. Changes that take time, such as the camera push, are stepped with Frames
 * before they are read.
 */
#include "LevelFixture.h"
#include "game/level/BackgroundSwitcher.h"
#include "game/level/CameraBehavior.h"
#include "game/level/MoneyBar.h"

using namespace game;

TEST_F(LevelFixture, TallScreensWidenTheViewAndTheBackground) {
    // View and background grow by the same factor: 5 x 812/667 = 6.0869565. That is less than the
    // plain height ratio 2400/1920 = 1.25, which would give 6.25.
    const struct {
        int width, height;
        float size, scale;
    } cases[] = {{1080, 2400, 6.0869565f, 812.0f / 667.0f}, {1080, 1920, 5, 1}};
    for (const auto& c : cases) {
        world->GetInput().SetScreenSize(c.width, c.height);
        Arrive();
        EXPECT_FLOAT_EQ(CameraBehavior::Instance()->camera->orthographicSize, c.size) << c.height;
        EXPECT_FLOAT_EQ(BackgroundSwitcher::Instance()->Owner().localScale.x, c.scale) << c.height;
    }
}

TEST_F(LevelFixture, BackgroundMatchesTheFruitOrTheFog) {
    LevelSettings s = Cob(12);
    Start(s);
    BackgroundSwitcher& b = *BackgroundSwitcher::Instance();
    EXPECT_TRUE(b.backgrounds[size_t(FruitType::Corn)]->IsActiveSelf());
    EXPECT_FALSE(b.fog->IsActiveSelf());
    // With the fog flag set, the fog replaces the fruit's own background even though the fruit is
    // still passed.
    b.SetBackground(int32_t(FruitType::Corn), true);
    EXPECT_FALSE(b.backgrounds[size_t(FruitType::Corn)]->IsActiveSelf());
    EXPECT_TRUE(b.fog->IsActiveSelf());
    b.SetFeedingLevelBackground(7);
    // The number wraps round the list, so a level beyond its end still finds a background.
    EXPECT_TRUE(b.feedingBackgrounds[7 % b.feedingBackgrounds.size()]->IsActiveSelf());
}

// The saucer's push shakes the camera along its direction and leaves it where it was.
TEST_F(LevelFixture, CameraPushEndsAtItsStart) {
    Start(Cob(12));
    CameraBehavior& camera = *CameraBehavior::Instance();
    Frames(30); // any shake from the start is over
    const engine::Vec3 start = camera.camera->GetNode()->GetPosition();
    camera.Push(90);
    Frames(4);
    EXPECT_NE(camera.camera->GetNode()->GetPosition(), start);
    EXPECT_NEAR(camera.camera->GetNode()->GetPosition().x, start.x, 1e-5f) << "along its direction only";
    Frames(10);
    EXPECT_NEAR(engine::Vec3::Distance(camera.camera->GetNode()->GetPosition(), start), 0, 1e-4f);
    EXPECT_TRUE(camera.animator->IsEnabled());
}

TEST_F(LevelFixture, CoinBarShowsThePurse) {
    Arrive();
    MainManager::GetInstance()->CoinsEarned(5);
    Frames(1);
    EXPECT_EQ(MoneyBar::Instance()->coins->text, "5");
    EXPECT_EQ(MoneyBar::Instance()->animator->state, "Base Layer.FiveWormsEaten");
}
