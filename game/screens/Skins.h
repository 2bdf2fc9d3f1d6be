#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec.h"
#include "engine/scene/TextRenderer.h"
#include "game/level/Sound.h"

namespace game {

class Gameplay;
class StateAnimator;

// The skins shop: a scrolling column of every bird, locked ones as dark silhouettes with their
// price or the videos they still need. A tap wears, buys or works towards a skin; a skin won
// plays a short celebration that ends with a page turn.
class Skins : public engine::Behaviour<Skins> {
public:
    static constexpr int32_t columns = 2;
    static constexpr float headerHeight = 160; // the title bar the column slides under
    static constexpr float giftHeight = 230;   // the video-gift row above the birds
    static constexpr float rowHeight = 330;
    static constexpr float columnWidth = 340;
    static constexpr float deceleration = 1000; // units per second squared
    static constexpr int32_t giftCoins = 10;
    // A press that slid down further than this scrolled the column: releasing it buys nothing.
    static constexpr float downwardSlop = 30;
    static constexpr engine::Vec2 newSkinRest{0, -170}; // the celebration bird's feet, from the middle

    engine::Ref<engine::Node> skinHolder;
    float minScrollNoVideo = giftHeight, minScrollVideo = 0, maxScroll = 0;
    float contentHeight = 0; // the column's full length; maxScroll follows the screen's height
    std::vector<engine::Ref<engine::Node>> birdHolders; // each holds the bird's graphic, "Bird"
    std::vector<engine::Ref<engine::Node>> priceHolders;
    std::vector<engine::Ref<engine::TextRenderer>> priceTexts;
    std::vector<engine::Ref<engine::Node>> priceCoins, priceVideos; // the icon beside the number
    std::vector<engine::Ref<engine::Node>> yellowBacks;
    std::vector<engine::Ref<engine::Node>> wornBadges; // the tick on the worn bird's card
    SoundRef click;
    bool isPointerDown = false;
    bool isPointerMoved = false;
    engine::Vec3 previousPointerPosition;
    float currentSkinsSpeed = 0;
    engine::Vec2 currentSkinsPosition;
    float minScroll = 0;
    engine::Ref<engine::Node> newSkinScreen;
    engine::Ref<StateAnimator> newSkinAnimator;
    engine::Ref<engine::Node> newSkinSkeleton;
    engine::Ref<engine::Node> transition;
    SoundRef tear, magic;
    engine::Ref<engine::Node> rays;
    engine::Ref<engine::Node> newSkinHint; // "tap to continue", once the bird has had its moment
    engine::Ref<engine::Node> videoButton;
    engine::Ref<Gameplay> gameplay;

    // Makes the column, the title bar, the gift row and the celebration on the shop panel.
    static Skins* Build(engine::Node& panel, Gameplay& gameplay);

    void OnEnable() override;
    void Update() override;

    void OnSkinClicked(int32_t n);
    void VideoTapped();
    void OnPointerDown();
    void OnPointerUp();
    void CloseSkins();

    // Rewarded-video answers: a video skin's progress, and the coin gift.
    void SkinFor1Videocallback(bool success);
    void SkinFor3Videocallback(bool success);
    void SkinFor5Videocallback(bool success);
    void SkinFor3_1Videocallback(bool success);
    void VideoForVideoSkinWatched(int32_t n);
    void VideoGiftCallback(bool success);

    bool IsCelebrating() const { return celebrating >= 0; }
    int32_t Celebrated() const { return celebrating; }

private:
    void LeaveShop();
    float ScreenHeight() const;
    void ShowLooks();
    void PlaceBird(int32_t n, int32_t worn);
    void ShowLock(int32_t n);
    void Scroll(float dt);
    void AnimateNewSkin();
    engine::Vec2 PointerOnCanvas() const;
    engine::Task NewSkinSequence(int32_t n);
    void StartNewSkin(int32_t n);
    engine::SequenceHandle newSkinSequence;
    int32_t celebrating = -1;
    float pressStartY = 0;
    bool looksPending = false; // a bird's graphic was not built yet when the looks were set
};

} // namespace game
