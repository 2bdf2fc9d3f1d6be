/*
 * Exercises the managers through their static accessors. One kind is built from a template on
 * first request and survives scene loads; the other lives in the level scene and is replaced with
 * it. Restart links the two: it records a type and requests a scene, and the level scene takes
 * that type on arrival to choose its screen. Scene requests take effect in a later frame, so tests
 * step before looking at the result.
 */
#include "GameFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/frame/MainManager.h"
#include "game/level/Gameplay.h"
#include "game/level/MoneyBar.h"

using namespace game;

TEST_F(GameFixture, GameManagerIsMadeOnceAndOutlivesSceneLoads) {
    Launch();
    MainManager* first = MainManager::GetInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(MainManager::GetInstance(), first);
    EXPECT_EQ(first->GetNode()->GetParent()->name, "GameManagers");
    Frames(2); // the launch moves on to the level scene
    ASSERT_EQ(world->GetActiveScene()->GetName(), "Scene1");
    world->LoadScene("Football");
    Frames(1);
    EXPECT_EQ(MainManager::GetInstance(), first);
}

TEST_F(GameFixture, MissingManagerTemplateIsLoggedAndRetried) {
    // GetInstance has to look in this newer world, not in the fixture's, for the first call to
    // return null. The failure is not remembered, so registering the template is enough for the
    // next call to succeed.
    engine::World bare; // no templates registered
    engine::LogCapture log;
    EXPECT_EQ(MainManager::GetInstance(), nullptr);
    EXPECT_TRUE(log.Contains("Prefab for game manager MainManager is not found"));
    bare.RegisterTemplate("MainManager", [](engine::Node& root) { root.AddComponent<MainManager>(); });
    EXPECT_NE(MainManager::GetInstance(), nullptr) << "the next call tries again";
}

TEST_F(GameFixture, SceneManagerIsFoundAgainAfterASceneLoad) {
    Launch();
    Frames(2);
    Gameplay* before = Gameplay::Instance();
    ASSERT_NE(before, nullptr);
    // The Ref turns false once its object is destroyed, while the raw pointer would dangle. Ids
    // are compared further down because a new object may be given the old one's address.
    engine::Ref<Gameplay> old(before);
    world->LoadScene("Scene1");
    Frames(1);
    EXPECT_FALSE(old) << "the old scene's objects are really gone";
    Gameplay* after = Gameplay::Instance();
    ASSERT_NE(after, nullptr);
    EXPECT_NE(engine::Ref<Gameplay>(after).GetId(), old.GetId());
}

TEST_F(GameFixture, RestartTypeIsReadOnce) {
    Launch();
    // No frame is stepped after this, so no arriving scene can take the type before the two reads:
    // the first hands it over and clears it.
    MainManager::GetInstance()->Restart(RestartType::RT_Levels);
    EXPECT_EQ(MainManager::GetCurrentRestartType(), RestartType::RT_Levels);
    EXPECT_EQ(MainManager::GetCurrentRestartType(), RestartType::RT_None);
}

TEST_F(GameFixture, RestartPicksTheSceneAndResetsTimeScaleAndPitch) {
    const std::pair<RestartType, const char*> table[] = {
        {RestartType::RT_None, "Scene1"},     {RestartType::RT_Skins, "Scene1"},
        {RestartType::RT_Gameplay, "Scene1"}, {RestartType::RT_Levels, "Scene1"},
        {RestartType::RT_Feeding, "Feeding"}, {RestartType::RT_Football, "Football"},
    };
    Launch();
    Frames(2);
    for (const auto& [type, scene] : table) {
        engine::Time::SetTimeScale(0.5f);
        MainManager::GetInstance()->Restart(type);
        EXPECT_EQ(engine::Time::GetTimeScale(), 1.0f);
        Frames(1);
        EXPECT_EQ(world->GetActiveScene()->GetName(), scene) << int(type);
    }
}

TEST_F(GameFixture, RestartTypeSurvivesARealSceneSwitchAndOpensItsScreen) {
    store.SetInt("lastLevelUnlocked", 300); // beyond the last level: clamped
    Launch();
    Frames(2);
    MainManager::GetInstance()->Restart(RestartType::RT_Levels);
    Frames(2);
    Gameplay* gameplay = Gameplay::Instance();
    ASSERT_NE(gameplay, nullptr);
    EXPECT_TRUE(gameplay->levelScreen->IsActiveSelf());
    EXPECT_FALSE(gameplay->startScreen->IsActiveSelf());
    // Levels count from 0 up to 259, so the stored 300 comes down to 259, which also becomes the
    // selected level.
    EXPECT_EQ(gameplay->GetLevelNumber(), 259);
    EXPECT_EQ(MainManager::GetCurrentRestartType(), RestartType::RT_None) << "consumed by the arrival";
}

TEST_F(GameFixture, CoinsEarnedIgnoresNothingAmountsAndPlaysOnlyKnownFlourishes) {
    Launch();
    Frames(2);
    MainManager* main = MainManager::GetInstance();
    MoneyBar* bar = MoneyBar::Instance();
    ASSERT_NE(bar, nullptr);
    const int savesBefore = store.SaveCount();
    main->CoinsEarned(0);
    main->CoinsEarned(-3);
    EXPECT_EQ(main->GetCoins(), 0);
    EXPECT_EQ(store.SaveCount(), savesBefore);
    EXPECT_FALSE(store.HasKey("coins"));
    main->CoinsEarned(2);
    // An amount of 2 is paid and saved but has no flourish. It is tried before the table, while
    // nothing has been played yet.
    EXPECT_EQ(bar->LastFlourish(), "");
    EXPECT_EQ(main->GetCoins(), 2);
    EXPECT_EQ(store.GetInt("coins"), 2);
    EXPECT_EQ(store.SaveCount(), savesBefore + 1);
    const std::pair<int, const char*> flourishes[] = {{1, "PlusOne"}, {3, "PlusThree"}, {5, "PlusFive"}, {10, "PlusTen"}};
    for (const auto& [amount, name] : flourishes) {
        main->CoinsEarned(amount);
        EXPECT_EQ(bar->LastFlourish(), name);
    }
    // The balance is 2 + 1 + 3 + 5 + 10 = 21 here, so spending 20 leaves 1.
    main->CoinsSpent(20);
    EXPECT_EQ(main->GetCoins(), 1);
    EXPECT_EQ(store.GetInt("coins"), 1);
}

TEST_F(GameFixture, CoinsAreReadOnceAtCreation) {
    store.SetInt("coins", 42);
    Launch();
    EXPECT_EQ(MainManager::GetInstance()->GetCoins(), 42);
}
