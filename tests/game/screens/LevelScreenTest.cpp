/*
 * Drives the level select screen through simulated pointer and key input and checks what its nodes
 * and fields show afterwards. The fixture fills the store before the scene starts, goes through
 * the start screen and hands back the live LevelScreen. The tests then advance the world frame by
 * frame, since scrolling, fades and icon states change only as frames run. Level indices count
 * from zero while the captions count from one, so index 7 reads as "8".
 */
#include "level/LevelFixture.h"
#include "game/screens/LevelIcon.h"
#include "game/screens/LevelScreen.h"
#include "game/services/AdsManager.h"

using namespace game;

// The level select opened from the start screen over a saved game with some progress.
struct LevelScreenFixture : LevelFixture {
    // Stores the progress before Arrive, so that the scene starts with it. Setting update04Shown
    // keeps the update notice from taking the start screen's place, which would leave OpenLevels
    // without its usual starting point. The wait for the fade matters because callers send input
    // straight after this returns.
    LevelScreen& Open(int lastUnlocked, const std::string& stars) {
        store.SetInt("lastLevelUnlocked", lastUnlocked);
        store.SetString("stars", stars);
        store.SetInt("update04Shown", 1);
        Arrive();
        Play().OpenLevels();
        Frames(1);
        while (Play().IsFading()) Frames(1);
        EXPECT_TRUE(Play().levelScreen->IsActiveSelf());
        return *Play().levelScreen->GetComponent<LevelScreen>();
    }

    engine::Vec2 OnScreen(const engine::Ref<engine::Node>& node) {
        // The mean of the four corners is the centre of the rectangle in canvas units. It has to
        // be converted because the input queue takes screen positions.
        const auto c = node->GetComponent<engine::UiRect>()->GetCanvasCorners();
        return engine::Canvas::Of(*node)->CanvasToScreen((c[0] + c[1] + c[2] + c[3]) * 0.25f);
    }

    // Presses at `from`, pulls by `by` screen pixels over `frames` frames, lets go.
    void Drag(engine::Vec2 from, engine::Vec2 by, int frames) {
        world->GetInput().PushPointerDown(from);
        Frames(1);
        for (int i = 1; i <= frames; ++i) {
            // Each move is computed from the start point, so rounding does not add up. A pull of
            // -300 over 30 frames gives -10, -20 and so on, one step per frame; fewer frames for
            // the same distance make a faster fling.
            world->GetInput().PushPointerMove(from + by * (float(i) / float(frames)));
            Frames(1);
        }
        // The release is at the position of the last move, so letting go adds no movement of its
        // own.
        world->GetInput().PushPointerUp(from + by);
        Frames(1);
    }

    // Counts the stars whose nodes are switched on, since an icon carries both colours and shows
    // its rating by activating some of each.
    static int Yellow(const LevelIcon& icon) {
        int n = 0;
        for (const auto& star : icon.yellowStars) n += star->IsActiveSelf() ? 1 : 0;
        return n;
    }
    static int Black(const LevelIcon& icon) {
        int n = 0;
        for (const auto& star : icon.blackStars) n += star->IsActiveSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(LevelScreenFixture, ThirteenBlocksOfTwentyUnderTheirHeaders) {
    LevelScreen& screen = Open(7, "321");
    ASSERT_EQ(screen.tops.size(), 13u);
    ASSERT_EQ(screen.iconHolders.size(), 260u);
    EXPECT_EQ(screen.blocksAmount, 13);
    const auto caption = [&](size_t b) { return screen.tops[b]->GetComponentInChildren<engine::TextRenderer>()->text; };
    EXPECT_EQ(caption(0), "LEVELS 1-20");
    EXPECT_EQ(caption(12), "LEVELS 241-260");
    // Icons of a block lie between its header and the next one.
    for (size_t i : {0u, 19u, 20u, 259u}) {
        // Positions run downward as negative numbers, and i / 20 is an integer division giving the
        // block: 19 falls in block 0, 20 in block 1 and 259 in block 12. The 100 loosens the upper
        // bound below the header.
        const float y = screen.iconHolders[i]->GetComponent<engine::UiRect>()->anchoredPosition.y;
        EXPECT_LT(y, -LevelScreen::blockHeight * float(i / 20) - LevelScreen::headerHeight + 100) << i;
        EXPECT_GT(y, -LevelScreen::blockHeight * float(i / 20 + 1)) << i;
    }
    // Only the red channel is compared. With level 7 as the last unlocked, block 1 starts at index
    // 20 and is wholly locked, while block 0 is partly open.
    const auto tint = [&](size_t b) { return screen.tops[b]->GetComponent<engine::UiImage>()->color; };
    EXPECT_NE(tint(0).r, screen.colorTopLocked.r) << "block 0 is never locked";
    EXPECT_EQ(tint(1).r, screen.colorTopLocked.r);
    EXPECT_EQ(tint(12).r, screen.colorTopLocked.r);
}

TEST_F(LevelScreenFixture, IconsShowStoredStarsAndPadlocksPastTheLastUnlocked) {
    // Has to be stored before Open, which loads the scene that reads it.
    store.SetInt("currentLevelNumber", 7);
    LevelScreen& screen = Open(7, "3210000");
    struct Case {
        size_t level;
        int yellow, black;
        bool locked, numbered;
    };
    // The digit at a level's index is its yellow count and the rest up to three are black: level 1
    // has '2', so two yellow and one black. Level 8, one past the last unlocked, keeps its number
    // and shows no stars, while level 9 shows three black stars and a padlock without a number.
    const Case cases[] = {{0, 3, 0, false, true}, {1, 2, 1, false, true}, {2, 1, 2, false, true},
                          {3, 0, 3, false, true}, {8, 0, 0, true, true},  {9, 0, 3, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const LevelIcon& icon = *screen.icons[c.level];
        EXPECT_EQ(Yellow(icon), c.yellow);
        EXPECT_EQ(Black(icon), c.black);
        EXPECT_EQ(icon.lockedPicture->IsActiveSelf(), c.locked);
        EXPECT_EQ(icon.number->GetNode()->IsActiveSelf(), c.numbered);
        if (c.numbered) {
            EXPECT_EQ(icon.number->text, std::to_string(c.level + 1));
        }
        EXPECT_EQ(icon.isNext, c.level == 8);
    }
    // The current level shows its number through a separate text, so activeNumber is checked here
    // and not number.
    const LevelIcon& current = *screen.icons[7];
    EXPECT_TRUE(current.activePicture->IsActiveSelf());
    EXPECT_EQ(current.activeNumber->text, "8");
    EXPECT_FALSE(current.lockedPicture->IsActiveSelf());
}

// A plain tap, or one that slides a little downward (only an upward pull is a drag), starts it.
TEST_F(LevelScreenFixture, TapOnAnUnlockedLevelStartsIt) {
    for (const float slide : {0.0f, 12.0f}) {
        SCOPED_TRACE(slide);
        LevelScreen& screen = Open(7, "");
        // Screen y grows downward, so a positive slide moves the finger down, here by 6 and then
        // 12 pixels.
        Drag(OnScreen(screen.iconHolders[3]), {0, slide}, 2);
        for (int i = 0; i < 120 && Play().levelScreen->IsActiveSelf(); ++i) Frames(1);
        EXPECT_FALSE(Play().levelScreen->IsActiveSelf());
        EXPECT_TRUE(Play().hud->IsActiveSelf());
        EXPECT_EQ(Play().GetLevelNumber(), 3);
        EXPECT_EQ(store.GetInt("currentLevelNumber"), 3);
        EXPECT_NE(Play().GetCurrentLevel(), nullptr);
        // The second slide needs a fresh start: the first round stored a current level and left
        // the game inside it.
        store.DeleteAll();
        world->LoadScene("Scene1");
        Frames(2);
    }
}

TEST_F(LevelScreenFixture, TapOnALockedLevelDoesNothing) {
    LevelScreen& screen = Open(7, "");
    for (size_t locked : {8u, 12u}) { // the next one (no video ready) and one further on
        Tap(OnScreen(screen.iconHolders[locked]));
        Frames(30);
        EXPECT_TRUE(Play().levelScreen->IsActiveSelf()) << locked;
        EXPECT_FALSE(Play().IsFading()) << locked;
        // Still 7, the last unlocked level, as Open stores no current level of its own.
        EXPECT_EQ(Play().GetLevelNumber(), 7) << locked;
        EXPECT_EQ(Play().GetCurrentLevel(), nullptr) << locked;
    }
}

TEST_F(LevelScreenFixture, DragScrollsGlidesAndStopsAtTheEnds) {
    LevelScreen& screen = Open(0, "");
    EXPECT_FLOAT_EQ(screen.currentSkinsPosition.y, screen.minScroll) << "opens at the current level, the first";
    // A slow pull up moves the list by as much and leaves it nearly still.
    Drag({540, 1200}, {0, -300}, 30);
    const float moved = screen.currentSkinsPosition.y;
    EXPECT_GT(moved, 150);
    Frames(60);
    // The speed has to reach exactly zero, not just become small, or the list would creep on.
    EXPECT_EQ(screen.currentSkinsSpeed, 0);
    // The tap that ends an upward drag starts nothing.
    EXPECT_EQ(Play().GetCurrentLevel(), nullptr);
    // A fling glides with inertia and stops dead at the far end.
    Drag({540, 1700}, {0, -1200}, 2);
    // Taken one frame after the release, so whatever is added from here on is glide and not the
    // finger. The pull was 600 pixels a frame.
    const float afterFling = screen.currentSkinsPosition.y;
    Frames(30);
    EXPECT_GT(screen.currentSkinsPosition.y, afterFling) << "the list glides after release";
    Frames(600);
    EXPECT_FLOAT_EQ(screen.currentSkinsPosition.y, screen.maxScroll);
    EXPECT_EQ(screen.currentSkinsSpeed, 0);
    // And back: a downward fling stops at the top.
    Drag({540, 200}, {0, 1500}, 2);
    Frames(900);
    EXPECT_FLOAT_EQ(screen.currentSkinsPosition.y, screen.minScroll);
    // The field is only the screen's own record; this checks that the node holding the icons
    // really follows it.
    EXPECT_FLOAT_EQ(screen.levelHolder->GetComponent<engine::UiRect>()->anchoredPosition.y, screen.minScroll);
}

TEST_F(LevelScreenFixture, HeaderOfTheBlockInViewSticksToTheTop) {
    LevelScreen& screen = Open(0, "");
    const auto topOf = [](const engine::Ref<engine::Node>& node) {
        float y = -1e9f;
        // Canvas y grows upward, so the largest corner y is the top edge.
        for (const auto& c : node->GetComponent<engine::UiRect>()->GetCanvasCorners()) y = std::max(y, c.y);
        return y;
    };
    const float screenTop = topOf(Play().levelScreen);
    // Sets the scroll directly to 500 units into block 3, and the frame after it lets the screen
    // place its headers.
    screen.currentSkinsPosition.y = LevelScreen::blockHeight * 3 + 500;
    Frames(1);
    EXPECT_NEAR(topOf(screen.tops[3]), screenTop, 1) << "the block in view keeps its header on top";
    EXPECT_GT(topOf(screen.tops[4]), screenTop - 1334) << "the next header is still below";
    EXPECT_GT(topOf(screen.tops[2]), screenTop) << "the block above has gone with the content";
}

TEST_F(LevelScreenFixture, EscapeGoesBackToTheStartScreen) {
    Open(0, "");
    world->GetInput().PushKeyDown(engine::KeyCode::Escape);
    Frames(1);
    world->GetInput().PushKeyUp(engine::KeyCode::Escape);
    Frames(60);
    EXPECT_FALSE(Play().levelScreen->IsActiveSelf());
    EXPECT_TRUE(Play().startScreen->IsActiveSelf());
}

TEST_F(LevelScreenFixture, NextLevelOffersAVideoOnlyWhileOneIsReady) {
    LevelScreen& screen = Open(7, "");
    AdsManager* ads = AdsManager::GetInstance();
    ASSERT_NE(ads, nullptr);
    // Set by hand in place of a real video; the icons pick the change up on the next frame, hence
    // the Frames(1) after each change.
    ads->isVideoReady = true;
    Frames(1);
    const LevelIcon& next = *screen.icons[8];
    EXPECT_TRUE(next.pictureForVideo->IsActiveSelf());
    EXPECT_FALSE(next.lockedPicture->IsActiveSelf());
    EXPECT_FALSE(screen.icons[9]->pictureForVideo->IsActiveSelf()) << "only the next level";
    // The video answers unrewarded: the level stays locked and the list open.
    Tap(OnScreen(screen.iconHolders[8]));
    Frames(30);
    // The tap does register the choice of level 8, but without a reward the last unlocked level
    // stays 7.
    EXPECT_EQ(screen.currentLevelSelected, 8);
    EXPECT_EQ(Play().GetLastLevelUnlocked(), 7);
    EXPECT_TRUE(Play().levelScreen->IsActiveSelf());
    ads->isVideoReady = false;
    Frames(1);
    EXPECT_TRUE(next.lockedPicture->IsActiveSelf());
    EXPECT_FALSE(next.pictureForVideo->IsActiveSelf());
}
