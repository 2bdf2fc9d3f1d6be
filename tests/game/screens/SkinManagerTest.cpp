/*
 * Launches the game over a prepared store and checks what the skin manager answers and what it
 * writes back: ownership, the worn skin and its weapon, the video counters and the alert for an
 * affordable bird. Stored values are set before Launch, which brings the manager up with them.
 * Skins are numbered 0 to 21.
 */
#include <fstream>

#include <nlohmann/json.hpp>

#include "GameFixture.h"
#include "game/frame/MainManager.h"
#include "game/screens/SkinManager.h"

using namespace game;
using Weapon = SkinManager::WeaponType;

TEST_F(GameFixture, FreshPlayerOwnsTheTwoFreeSkinsAndWearsTheFirst) {
    Launch();
    SkinManager* skins = SkinManager::GetInstance();
    ASSERT_NE(skins, nullptr);
    EXPECT_EQ(skins->GetCurrentSkin(), 0);
    EXPECT_EQ(skins->GetCurrentSkinName(), "chick");
    EXPECT_EQ(skins->GetCurrentWeaponType(), Weapon::WT_Beak);
    // Skins 0 and 18 are the free pair; the other twenty must start locked.
    for (int n = 0; n < 22; ++n) EXPECT_EQ(skins->IsSkinUnlocked(n), n == 0 || n == 18) << n;
    EXPECT_EQ(skins->GetUnlockedSkinsAmount(), 2);
    // Each pair is a skin and its videos left; -1 is the answer for a skin that is not won by
    // videos.
    const std::pair<int, int> videos[] = {{2, 1}, {4, 5}, {12, 3}, {14, 3}, {0, -1}, {13, -1}};
    for (const auto& [skin, left] : videos) EXPECT_EQ(skins->GetVideosLeftForVideoSkin(skin), left) << skin;
}

TEST_F(GameFixture, WeaponFollowsTheSkinNameAlone) {
    Launch();
    SkinManager* skins = SkinManager::GetInstance();
    // The match is on the whole name: army_chick2 begins like army_chick and still gets the beak.
    const std::pair<const char*, Weapon> names[] = {{"army_chick", Weapon::WT_Rifle},
                                                    {"army_chicken", Weapon::WT_Knife},
                                                    {"army_darade", Weapon::WT_ShotGun},
                                                    {"army_seagull", Weapon::WT_Pistol},
                                                    {"army_chick2", Weapon::WT_Beak},
                                                    {"robin", Weapon::WT_Beak}};
    for (const auto& [name, weapon] : names) {
        // The same slot 5 is renamed each time, so a change of weapon can come from the name alone
        // and not from the number.
        skins->animationNames[5] = name;
        EXPECT_EQ(skins->GetWeaponType(5), weapon) << name;
    }
    skins->SetCurrentSkin(19);
    EXPECT_EQ(skins->GetCurrentWeaponType(), Weapon::WT_Knife);
    EXPECT_EQ(store.GetInt("currentSkin"), 19);
}

TEST_F(GameFixture, SkinNamesAreTheRigSkinsOfTheSkinList) {
    std::ifstream in(std::string(GRIBBLET_SOURCE_DIR) + "/content/skins.json");
    // With exceptions turned off, bad JSON yields a discarded value, which fails the array check
    // below instead of throwing.
    const auto list = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(list.is_array());
    Launch();
    SkinManager* skins = SkinManager::GetInstance();
    ASSERT_EQ(list.size(), 22u);
    for (const auto& entry : list) EXPECT_EQ(skins->GetAnimationName(entry["id"]), entry["name"]);
}

TEST_F(GameFixture, StoredSkinsAndVideosAreReadAndWritten) {
    store.SetInt("currentSkin", 21);
    store.SetInt("skinUnlocked3", 1);
    store.SetInt("skinUnlocked5", 0);
    // One video is left for skin 4, so the single watch below brings the counter to 0 and unlocks
    // it.
    store.SetInt("watchesLeftFor5Video", 1);
    Launch();
    SkinManager* skins = SkinManager::GetInstance();
    EXPECT_EQ(skins->GetCurrentWeaponType(), Weapon::WT_Pistol);
    EXPECT_TRUE(skins->IsSkinUnlocked(3));
    EXPECT_FALSE(skins->IsSkinUnlocked(5));
    skins->VideoWatchedForVideoSkin(4);
    EXPECT_TRUE(skins->IsSkinUnlocked(4));
    EXPECT_EQ(store.GetInt("watchesLeftFor5Video"), 0);
    // Locked skins must have a key too, holding 0. Of the ones, 3 was stored, 4 was just won and
    // 18 is free.
    for (int n = 1; n < 22; ++n) {
        ASSERT_TRUE(store.HasKey("skinUnlocked" + std::to_string(n))) << n;
        EXPECT_EQ(store.GetInt("skinUnlocked" + std::to_string(n)), n == 3 || n == 4 || n == 18 ? 1 : 0) << n;
    }
    skins->VideoWatchedForVideoSkin(7); // not a video skin
    EXPECT_FALSE(skins->IsSkinUnlocked(7));
}

TEST_F(GameFixture, NewAffordableBirdAlertsOnlyOnce) {
    Launch();
    SkinManager* skins = SkinManager::GetInstance();
    MainManager* main = MainManager::GetInstance();
    EXPECT_FALSE(skins->CanBuyBird());
    main->CoinsEarned(skins->GetSkinPrice(3));
    EXPECT_TRUE(skins->CanBuyBird());
    // Asking changes state: the first call remembers the highest affordable skin, so the second
    // one answers false although the coins are unchanged.
    EXPECT_TRUE(skins->CanBuyNewBird());
    EXPECT_FALSE(skins->CanBuyNewBird());
    main->CoinsSpent(main->GetCoins());
    main->CoinsEarned(skins->GetSkinPrice(3));
    EXPECT_FALSE(skins->CanBuyNewBird()) << "the same highest skin again";
    main->CoinsSpent(main->GetCoins());
    // Skin 12 lies above the remembered 3, so the alert fires again and 12 is stored as the new
    // mark.
    main->CoinsEarned(skins->GetSkinPrice(12));
    EXPECT_TRUE(skins->CanBuyNewBird()) << "skin 12, a video skin, still counts by its price";
    EXPECT_EQ(store.GetInt("couldBuyEver"), 12);
}

TEST_F(GameFixture, AStoredSkinThatDoesNotExistWearsTheFirst) {
    // 40 lies outside 0 to 21, so the first skin is worn and the log names the key.
    store.SetInt("currentSkin", 40);
    engine::LogCapture log;
    Launch();
    EXPECT_EQ(SkinManager::GetInstance()->GetCurrentSkinName(), "chick");
    EXPECT_TRUE(log.Contains("currentSkin"));
}
