/*
 * Checks that the normal and fog tracks, each on its own node, are swapped by changing which node
 * is active, with PlayCount telling a real start from a request for the track already playing.
 */
#include "GameFixture.h"
#include "game/frame/MainManager.h"
#include "game/frame/MusicManager.h"

using namespace game;

TEST_F(GameFixture, FogLevelsSwapTheTrackAndTheSameTrackKeepsPlaying) {
    Launch();
    Frames(2);
    MusicManager* manager = MusicManager::GetInstance();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->music && manager->fogmusic);
    // The level scene's start has already asked for the normal track.
    EXPECT_TRUE(manager->music->GetNode()->IsActiveSelf());
    const int normalStarts = manager->music->PlayCount();
    EXPECT_EQ(normalStarts, 1);

    manager->LevelStarted(true);
    EXPECT_FALSE(manager->music->GetNode()->IsActiveSelf());
    EXPECT_TRUE(manager->fogmusic->GetNode()->IsActiveSelf());
    EXPECT_EQ(manager->fogmusic->PlayCount(), 1);
    manager->LevelStarted(true);
    EXPECT_EQ(manager->fogmusic->PlayCount(), 1) << "fog to fog: no restart";

    manager->SetPitch(0.8f);
    EXPECT_FLOAT_EQ(manager->fogmusic->pitch, 0.8f);
    // The pitch is read before any frame runs, so Restart itself has to reset it, not the scene
    // that arrives later.
    MainManager::GetInstance()->Restart(RestartType::RT_None);
    EXPECT_FLOAT_EQ(manager->music->pitch, 1.0f) << "a scene switch puts the pitch back";
    Frames(2);
    EXPECT_EQ(MusicManager::GetInstance(), manager) << "the music outlives the scene";
}
