/*
 * Drives the skin shop as a player would, with taps, drags and keys sent through the world's
 * input, then checks the shop's nodes, the skin manager, the coins and the saved game against each
 * other. Most tests call Open, which stores the coins, starts the game and taps the start screen's
 * skins button. Rewarded videos are played out by calling the shop's callbacks directly, since a
 * tap on an offered video brings no reward here. A test that opens several shops over different
 * savings calls Fresh between them.
 */
#include "engine/scene/SoundSource.h"
#include "game/level/Parts.h"
#include "game/screens/SkinManager.h"
#include "game/screens/Skins.h"
#include "game/screens/StartScreen.h"
#include "game/services/AdsManager.h"
#include "level/LevelFixture.h"

using namespace game;

// The shop opened from the start screen's skins button over a saved game of our own.
struct SkinsFixture : LevelFixture {
    // A fresh run over an empty saved game: the managers read their keys anew.
    void Fresh() {
        // The old world goes first, so nothing it might write while closing can land in the
        // emptied store.
        world.reset();
        store.DeleteAll();
        world = std::make_unique<engine::World>();
        RegisterGameContent(*world);
    }

    // The coins go into the store before Arrive, because the managers read their keys at the
    // start. The video flag can be set only once the ads manager exists, and it must be set before
    // the tap, so that the shop opens with it. The returned shop belongs to the world, so the
    // reference is dead after Fresh.
    Skins& Open(int coins, bool videoReady = false) {
        store.SetInt("coins", coins);
        Arrive();
        AdsManager::GetInstance()->isVideoReady = videoReady;
        TapNode(*Play().startScreen->FindChild("Skins"));
        EXPECT_TRUE(Play().skins->IsActiveSelf());
        Frames(2);
        return Shop();
    }

    Skins& Shop() { return *Play().skins->GetComponent<Skins>(); }
    SkinManager& Manager() { return *SkinManager::GetInstance(); }

    engine::Vec2 OnScreen(const engine::Node& node) {
        const auto c = node.GetComponent<engine::UiRect>()->GetCanvasCorners();
        // The mean of the four corners is the centre of the rectangle, still in canvas units,
        // which the canvas then turns into screen pixels.
        return engine::Canvas::Of(node)->CanvasToScreen((c[0] + c[1] + c[2] + c[3]) * 0.25f);
    }
    void TapNode(const engine::Node& node) {
        Tap(OnScreen(node));
        // A tap may start a fade to another screen. Waiting for it here lets callers check the
        // result at once; the limit of 600 frames keeps a stuck fade from hanging the test.
        for (int i = 0; i < 600 && Play().IsFading(); ++i) Frames(1);
    }
    // A bird's card: the button around its holder.
    engine::Node& Cell(int n) { return *Shop().birdHolders[size_t(n)]->GetParent(); }

    // Moves in equal steps, one per frame, and ends exactly at from + by. The frame count
    // therefore sets the speed: 200 pixels over 8 frames is 25 pixels a frame, while 1200 over 3
    // is 400.
    void Drag(engine::Vec2 from, engine::Vec2 by, int frames) {
        world->GetInput().PushPointerDown(from);
        Frames(1);
        for (int i = 1; i <= frames; ++i) {
            world->GetInput().PushPointerMove(from + by * (float(i) / float(frames)));
            Frames(1);
        }
        world->GetInput().PushPointerUp(from + by);
        Frames(1);
    }

    // Sits out the celebration: the flight, its three seconds, a touch let go, the page turn.
    void EndCelebration() {
        // 3.4 s is 204 frames, a little past the three seconds, so a celebration that closed by
        // itself would be caught by the next check.
        Frames(int(3.4f * 60));
        EXPECT_TRUE(Shop().IsCelebrating()) << "the celebration waits for a touch";
        Tap({540, 960});
        for (int i = 0; i < 120 && Shop().IsCelebrating(); ++i) Frames(1);
        EXPECT_FALSE(Shop().IsCelebrating());
    }

    engine::SkeletonPlayer& BirdOf(int n) {
        return *SkeletonOf(engine::Ref<engine::Node>(Shop().birdHolders[size_t(n)]->FindChild("Bird")));
    }
    // Opaque black tint leaves just the bird's outline visible.
    bool Silhouette(int n) { return BirdOf(n).GetSkeleton()->Tint() == engine::SkeletonColor{0, 0, 0, 1}; }
    std::string Label(int n) { return Shop().priceTexts[size_t(n)]->text; }
};

TEST_F(SkinsFixture, LockedBirdsAreSilhouettesWithTheirPriceOrVideosLeft) {
    Skins& shop = Open(0);
    ASSERT_EQ(shop.birdHolders.size(), 22u);
    struct Case {
        int skin;
        bool locked;
        const char* label; // price or videos left, on a locked bird
    };
    // Owned birds have an empty label here because the label is compared for locked ones alone.
    // For skins 2, 4, 12 and 14 the number is videos left, for 1 and 21 it is coins.
    const Case cases[] = {{0, false, ""}, {18, false, ""}, {1, true, "100"}, {2, true, "1"},
                          {4, true, "5"},  {12, true, "3"},  {14, true, "3"},  {21, true, "5000"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skin);
        EXPECT_EQ(Silhouette(c.skin), c.locked);
        EXPECT_EQ(shop.priceHolders[size_t(c.skin)]->IsActiveSelf(), c.locked);
        EXPECT_EQ(shop.yellowBacks[size_t(c.skin)]->IsActiveSelf(), c.locked);
        if (c.locked) {
            EXPECT_EQ(Label(c.skin), c.label);
            // The video mark tells the two kinds of number apart: "1" on skin 2 means one video,
            // not one coin.
            EXPECT_EQ(shop.priceVideos[size_t(c.skin)]->IsActiveSelf(), SkinManager::IsVideoSkin(c.skin));
        }
    }
    // The worn bird dances, bigger and higher; the others wait in their shop pose.
    EXPECT_EQ(BirdOf(0).Current(0).AnimationName(), "dance2");
    EXPECT_FLOAT_EQ(shop.birdHolders[0]->FindChild("Bird")->localScale.x, 0.7f);
    EXPECT_EQ(BirdOf(1).Current(0).AnimationName(), "shop");
    EXPECT_FLOAT_EQ(shop.birdHolders[1]->FindChild("Bird")->localScale.x, 0.6f);
    EXPECT_EQ(BirdOf(18).Current(0).AnimationName(), "idle_ak47") << "weapon birds hold their weapon";
    EXPECT_FALSE(shop.videoButton->IsActiveSelf()) << "no video, no gift";
    // Without the gift row the column rests at its own lower limit, different from the one used
    // when a video is ready.
    EXPECT_FLOAT_EQ(shop.currentSkinsPosition.y, shop.minScrollNoVideo);
}

TEST_F(SkinsFixture, BuyingTakesThePriceOnlyWhenTheCoinsReachIt) {
    struct Case {
        int coins;
        bool bought;
        int left;
    };
    // Around the price of 250: one coin short buys nothing, the exact sum leaves 0, and 400 leaves
    // 150.
    const Case cases[] = {{249, false, 249}, {250, true, 0}, {400, true, 150}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        Skins& shop = Open(c.coins);
        const int clicks = shop.click->PlayCount();
        TapNode(Cell(3)); // the parrot, 250 coins
        EXPECT_EQ(Coins(), c.left);
        EXPECT_EQ(store.GetInt("coins"), c.left);
        EXPECT_EQ(Manager().IsSkinUnlocked(3), c.bought);
        EXPECT_EQ(Manager().GetCurrentSkin(), c.bought ? 3 : 0);
        // A refused purchase makes no click sound.
        EXPECT_EQ(shop.click->PlayCount(), clicks + (c.bought ? 1 : 0));
        EXPECT_EQ(shop.IsCelebrating(), c.bought);
        EXPECT_EQ(shop.newSkinScreen->IsActiveSelf(), c.bought);
        if (c.bought) {
            EXPECT_EQ(store.GetInt("skinUnlocked3"), 1);
            EXPECT_EQ(store.GetInt("currentSkin"), 3);
            EXPECT_EQ(SkeletonOf(shop.newSkinSkeleton)->skin, "parrot");
            // The celebration has to finish before the checks below, which look at the shop's
            // cards after the page turn.
            EndCelebration();
            EXPECT_FALSE(shop.newSkinScreen->IsActiveSelf());
            EXPECT_FALSE(shop.transition->IsActiveSelf());
            EXPECT_FALSE(Silhouette(3));
            EXPECT_FALSE(shop.priceHolders[3]->IsActiveSelf());
            EXPECT_EQ(BirdOf(3).Current(0).AnimationName(), "dance2") << "the new bird is the worn one";
            EXPECT_EQ(BirdOf(0).Current(0).AnimationName(), "shop");
            EXPECT_TRUE(Play().skins->IsActiveSelf()) << "the shop stays open after a purchase";
        }
        // The next case needs skin 3 locked again and the first bird worn, so the saved game is
        // wiped.
        Fresh();
    }
}

TEST_F(SkinsFixture, FifthVideoWinsSkinFourAndTheFourthOnlyRelabels) {
    Skins& shop = Open(0, true);
    // The video is offered but this build's provider never rewards: nothing moves.
    TapNode(Cell(4));
    EXPECT_EQ(Manager().GetVideosLeftForVideoSkin(4), 5);
    EXPECT_EQ(Label(4), "5");
    // Five videos minus four leaves one. The unrewarded callback after them must not take the last
    // one.
    for (int watched = 1; watched <= 4; ++watched) shop.SkinFor5Videocallback(true);
    shop.SkinFor5Videocallback(false);
    EXPECT_EQ(Label(4), "1");
    EXPECT_EQ(store.GetInt("watchesLeftFor5Video"), 1);
    EXPECT_FALSE(Manager().IsSkinUnlocked(4));
    EXPECT_FALSE(shop.IsCelebrating());
    EXPECT_TRUE(Silhouette(4));
    shop.SkinFor5Videocallback(true);
    EXPECT_TRUE(Manager().IsSkinUnlocked(4));
    EXPECT_EQ(Manager().GetCurrentSkin(), 4);
    EXPECT_EQ(shop.Celebrated(), 4);
    EndCelebration();
    EXPECT_FALSE(Silhouette(4));
    EXPECT_FALSE(shop.priceHolders[4]->IsActiveSelf());
    EXPECT_EQ(Coins(), 0) << "video skins cost no coins";
}

TEST_F(SkinsFixture, FourthOfFiveVideosTurnsTheLabelFromTwoToOne) {
    // The counter starts from the store at 2, so one reward must show 1 and still leave the skin
    // locked.
    store.SetInt("watchesLeftFor5Video", 2);
    Skins& shop = Open(0, true);
    EXPECT_EQ(Label(4), "2");
    shop.SkinFor5Videocallback(true);
    EXPECT_EQ(Label(4), "1");
    EXPECT_FALSE(Manager().IsSkinUnlocked(4));
}

TEST_F(SkinsFixture, VideoSkinsWaitForAReadyVideo) {
    // 5000 coins would even pay for skin 21, so a bird that stays locked here is not held back by
    // lack of money.
    Skins& shop = Open(5000, false);
    for (int n : {2, 4, 12, 14}) {
        TapNode(Cell(n));
        EXPECT_FALSE(Manager().IsSkinUnlocked(n)) << n;
        EXPECT_EQ(Coins(), 5000) << "video skins are never sold";
    }
    EXPECT_FALSE(shop.IsCelebrating());
    struct Case {
        void (Skins::*callback)(bool);
        int skin;
    };
    // Each video skin has its own callback. Skins 12 and 14 both need three videos, which is why
    // there are two callbacks for three.
    const Case cases[] = {{&Skins::SkinFor1Videocallback, 2},
                          {&Skins::SkinFor3Videocallback, 12},
                          {&Skins::SkinFor3_1Videocallback, 14}};
    for (const Case& c : cases) {
        const int before = Manager().GetVideosLeftForVideoSkin(c.skin);
        (shop.*c.callback)(true);
        EXPECT_EQ(Manager().GetVideosLeftForVideoSkin(c.skin), before - 1) << c.skin;
    }
    EXPECT_TRUE(Manager().IsSkinUnlocked(2)) << "one video is all skin 2 needs";
}

TEST_F(SkinsFixture, AnUpwardDragOverABirdNeitherBuysNorWears) {
    Skins& shop = Open(1000);
    // The point is taken before the drag, because the card moves away with the column.
    const engine::Vec2 robin = OnScreen(Cell(1));
    const float before = shop.currentSkinsPosition.y;
    Drag(robin, {0, -200}, 8); // screen y grows downward: this pulls the column up
    EXPECT_GT(shop.currentSkinsPosition.y, before) << "the column scrolled";
    EXPECT_FALSE(Manager().IsSkinUnlocked(1));
    EXPECT_EQ(Coins(), 1000);
    // A second of frames lets the column come to rest. TapNode then works out the card's new
    // place, and the plain tap buys for 100 what the drag did not.
    Frames(60);
    TapNode(Cell(1));
    EXPECT_TRUE(Manager().IsSkinUnlocked(1));
    EXPECT_EQ(Coins(), 900);
}

// Scrolling back down over a bird must not spend coins on it; a small slip of the finger is
// still a tap.
TEST_F(SkinsFixture, OnlyASmallDownwardSlideStillBuys) {
    struct Case {
        float pixels;
        bool bought;
    };
    // The long slide counts as a scroll, while the 12-pixel one is treated as a tap.
    for (const Case& c : {Case{300, false}, Case{12, true}}) {
        SCOPED_TRACE(c.pixels);
        Skins& shop = Open(1000);
        // At its lower limit the column could not follow a downward drag, so it is first moved 400
        // up, more than the 300 of the longer slide.
        shop.currentSkinsPosition.y = shop.minScrollNoVideo + 400; // room to scroll back
        Frames(1);
        // The penguin (400 coins) stays under the finger: the column follows it down.
        Drag(OnScreen(Cell(5)), {0, c.pixels}, 10);
        Frames(2);
        EXPECT_EQ(Manager().IsSkinUnlocked(5), c.bought);
        // 1000 less the penguin's 400 leaves 600.
        EXPECT_EQ(Coins(), c.bought ? 600 : 1000);
        Fresh();
    }
}

TEST_F(SkinsFixture, ScrollStopsAtItsLimitsAndTheGiftRowNeedsAVideo) {
    Skins& shop = Open(0, true);
    EXPECT_TRUE(shop.videoButton->IsActiveSelf());
    EXPECT_FLOAT_EQ(shop.currentSkinsPosition.y, shop.minScrollVideo);
    Drag({540, 1500}, {0, -1200}, 3); // a hard fling up
    // Four seconds are enough for the fling to run out; the position must then sit exactly on the
    // limit, with no speed left pushing past it.
    Frames(240);
    EXPECT_FLOAT_EQ(shop.currentSkinsPosition.y, shop.maxScroll);
    EXPECT_FLOAT_EQ(shop.currentSkinsSpeed, 0);
    // The number the shop keeps and the place where the column is drawn must agree, or taps would
    // land on other birds than expected.
    EXPECT_FLOAT_EQ(shop.skinHolder->GetComponent<engine::UiRect>()->anchoredPosition.y, shop.maxScroll);
    Drag({540, 300}, {0, 1500}, 3);
    Frames(240);
    EXPECT_FLOAT_EQ(shop.currentSkinsPosition.y, shop.minScrollVideo);
}

TEST_F(SkinsFixture, TheVideoGiftPaysTenCoinsOnlyForAWatchedVideo) {
    // Starting from 7 shows that the gift is added to the coins: 7 + 10 = 17, in the manager and
    // in the store.
    Skins& shop = Open(7, true);
    TapNode(*shop.videoButton);
    EXPECT_EQ(Coins(), 7) << "the provider did not reward";
    shop.VideoGiftCallback(false);
    EXPECT_EQ(Coins(), 7);
    shop.VideoGiftCallback(true);
    EXPECT_EQ(Coins(), 17);
    EXPECT_EQ(store.GetInt("coins"), 17);
}

TEST_F(SkinsFixture, WearingAnOwnedBirdClosesTheShopToTheStartScreen) {
    // No coins are needed: skin 18 is already owned, so the tap wears it. Unlike a purchase, this
    // leaves the shop.
    Skins& shop = Open(0);
    const int clicks = shop.click->PlayCount();
    TapNode(Cell(18));
    EXPECT_EQ(shop.click->PlayCount(), clicks + 1);
    EXPECT_EQ(Manager().GetCurrentSkin(), 18);
    EXPECT_EQ(store.GetInt("currentSkin"), 18);
    EXPECT_FALSE(Play().skins->IsActiveSelf());
    ASSERT_TRUE(Play().startScreen->IsActiveSelf());
    const StartScreen* start = Play().startScreen->GetComponent<StartScreen>();
    // The start screen's bird must have taken over both the new skin and the pose that holds its
    // weapon.
    EXPECT_EQ(start->bird->skin, "army_chick");
    EXPECT_EQ(start->bird->Current(0).AnimationName(), "idle_ak47");
}

TEST_F(SkinsFixture, CloseAndTheBackKeyReturnToTheStartScreen) {
    for (bool escape : {false, true}) {
        SCOPED_TRACE(escape);
        Skins& shop = Open(0);
        if (escape) {
            // Press and release fall in separate frames so that the game sees the key go down. The
            // loop after them waits out the fade, as TapNode does for the button.
            world->GetInput().PushKeyDown(engine::KeyCode::Escape);
            Frames(1);
            world->GetInput().PushKeyUp(engine::KeyCode::Escape);
            for (int i = 0; i < 600 && Play().IsFading(); ++i) Frames(1);
        } else {
            TapNode(*Play().skins->FindChild("Header/Close"));
        }
        EXPECT_FALSE(Play().skins->IsActiveSelf());
        EXPECT_TRUE(Play().startScreen->IsActiveSelf());
        EXPECT_EQ(Manager().GetCurrentSkin(), 0);
        (void)shop;
    }
}

TEST_F(SkinsFixture, ARestartForTheSkinsOpensTheShopAtOnce) {
    Arrive();
    // The restart carries the wish to see the skins, so the shop must show without a tap on the
    // start screen.
    MainManager::GetInstance()->Restart(RestartType::RT_Skins);
    Frames(3);
    ASSERT_NE(Gameplay::Instance(), nullptr);
    EXPECT_TRUE(Play().skins->IsActiveSelf());
    EXPECT_FALSE(Play().startScreen->IsActiveSelf());
}

// On a tall screen the column ends at the bottom edge: its last birds sit on screen, not past it.
TEST_F(SkinsFixture, TheColumnEndsAtTheBottomOfAnyScreen) {
    for (int height : {1920, 2400}) {
        SCOPED_TRACE(height);
        // The size belongs to the world's input, and Fresh makes a new world, so it is set again
        // in each round before the shop opens.
        world->GetInput().SetScreenSize(1080, height);
        Skins& shop = Open(0);
        shop.currentSkinsPosition.y = shop.maxScroll;
        Frames(1);
        const auto* panel = Play().skins->GetComponent<engine::UiRect>();
        const auto last = Cell(21).GetComponent<engine::UiRect>()->GetCanvasCorners();
        const float bottom = panel->GetRect().y;
        // The card's lower edge must lie above the panel's bottom, but by less than 80 canvas
        // units. The same bounds hold for both heights, so the scroll limit has to follow the
        // screen.
        EXPECT_GT(last[0].y, bottom) << "the last card is on screen";
        EXPECT_LT(last[0].y, bottom + 80) << "and no empty stretch follows it";
        Fresh();
    }
}
