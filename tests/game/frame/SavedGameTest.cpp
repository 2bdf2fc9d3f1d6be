/*
 * Follows saved progress from the store into the level scene's Gameplay and back out. Keys are
 * seeded first because they are loaded on arrival; the checks then cover both the object and what
 * it wrote. Stars are kept as one digit for each of 260 levels, indexed from 0. Together with the
 * update04Shown flag they decide whether the arrival opens the update notice or the start screen.
 */
#include "GameFixture.h"
#include "game/frame/GameSettings.h"
#include "game/frame/Progress.h"
#include "game/level/Gameplay.h"

using namespace game;

namespace {
// The two frames let the launch scene hand over to the level scene. The returned pointer is good
// only until the next scene load.
Gameplay* Arrive(GameFixture& f) {
    f.Launch();
    f.Frames(2);
    return Gameplay::Instance();
}
} // namespace

TEST_F(GameFixture, EmptyStoreIsAFreshInstall) {
    Gameplay* gameplay = Arrive(*this);
    ASSERT_NE(gameplay, nullptr);
    EXPECT_EQ(gameplay->GetLevelNumber(), 0);
    EXPECT_EQ(gameplay->GetLastLevelUnlocked(), 0);
    EXPECT_EQ(gameplay->stars, std::vector<int32_t>(260, 0));
    EXPECT_TRUE(gameplay->startScreen->IsActiveSelf());
    EXPECT_FALSE(gameplay->updateScreen->IsActiveSelf());
    // A fresh install marks the notice as seen too, so progress made later is not taken for old
    // progress.
    EXPECT_EQ(store.GetInt("update04Shown"), 1);
}

TEST_F(GameFixture, ShortStarsStringReadsAsZerosAndSavesAllDigits) {
    store.SetString("stars", "32100");
    store.SetInt("update04Shown", 1);
    Gameplay* gameplay = Arrive(*this);
    const std::vector<int32_t> head(gameplay->stars.begin(), gameplay->stars.begin() + 6);
    EXPECT_EQ(head, (std::vector<int32_t>{3, 2, 1, 0, 0, 0}));
    // Index 4 is the fifth digit, so 32100 padded with zeros becomes 321020 and so on.
    gameplay->SetLevelNumber(4);
    gameplay->SaveStars(2);
    const std::string saved = store.GetString("stars");
    ASSERT_EQ(saved.size(), 260u);
    EXPECT_EQ(saved.substr(0, 6), "321020");
    gameplay->SaveStars(1);
    EXPECT_EQ(store.GetString("stars").substr(4, 1), "2") << "stored stars never go down";
}

TEST_F(GameFixture, UpdateNoticeOnlyForOldProgressAndOnlyOnce) {
    store.SetString("stars", "3");
    Gameplay* gameplay = Arrive(*this);
    EXPECT_TRUE(gameplay->updateScreen->IsActiveSelf());
    EXPECT_FALSE(gameplay->startScreen->IsActiveSelf());
    // The flag stored at the first showing keeps the same stars from opening the notice again.
    world->LoadScene("Scene1");
    Frames(2);
    gameplay = Gameplay::Instance();
    EXPECT_FALSE(gameplay->updateScreen->IsActiveSelf());
    EXPECT_TRUE(gameplay->startScreen->IsActiveSelf());
}

TEST_F(GameFixture, ResetProgressGivesAFreshStartWithoutTheNotice) {
    store.SetString("stars", "333");
    store.SetInt("coins", 50);
    GameSettings::ResetProgress();
    EXPECT_FALSE(store.HasKey("stars"));
    EXPECT_FALSE(store.HasKey("coins"));
    Gameplay* gameplay = Arrive(*this);
    EXPECT_TRUE(gameplay->startScreen->IsActiveSelf());
    EXPECT_FALSE(gameplay->updateScreen->IsActiveSelf());
}

TEST_F(GameFixture, UnlockOnlyRaisesAndSaves) {
    Gameplay* gameplay = Arrive(*this);
    gameplay->UnlockLevel(1);
    EXPECT_EQ(store.GetInt("lastLevelUnlocked"), 1);
    const int saves = store.SaveCount();
    gameplay->UnlockLevel(0);
    EXPECT_EQ(gameplay->GetLastLevelUnlocked(), 1);
    EXPECT_EQ(store.SaveCount(), saves);
}

TEST(Stars, DamagedCharactersReadAsNoStars) {
    engine::LogCapture log;
    // The 3 and 2 are kept; x is no digit and 7 is out of range, so both become 0. The log names x
    // by its zero-based position, 1.
    const auto stars = DecodeStars("3x27");
    EXPECT_EQ(std::vector<int32_t>(stars.begin(), stars.begin() + 4), (std::vector<int32_t>{3, 0, 2, 0}));
    EXPECT_TRUE(log.Contains("level 1"));
    EXPECT_EQ(EncodeStars(stars).size(), 260u);
}

TEST_F(GameFixture, ScreenOperationsSwapPanelsBehindAFade) {
    Gameplay* gameplay = Arrive(*this);
    Frames(30); // let the arrival fade finish
    gameplay->OpenSettings();
    // Five frames are about 0.08 s, too short for the fade to cover the screen; the 40 after them
    // leave time for the swap and for the fade to clear.
    Frames(5);
    EXPECT_TRUE(gameplay->fade->IsActiveSelf());
    EXPECT_TRUE(gameplay->startScreen->IsActiveSelf()) << "nothing changes before the screen is black";
    Frames(40);
    EXPECT_TRUE(gameplay->settings->IsActiveSelf());
    EXPECT_FALSE(gameplay->startScreen->IsActiveSelf());
    EXPECT_FALSE(gameplay->fade->IsActiveSelf());
    EXPECT_FLOAT_EQ(gameplay->fadeAlpha, 0);
}
