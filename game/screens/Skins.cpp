/*
 * Runs the skin shop: a scrolling column of birds that can be worn, bought with coins or earned by
 * watching videos. OnEnable resets the panel and dresses every bird from SkinManager, then Update
 * turns pointer movement into scroll speed each frame. A tap on an owned bird wears it and leaves;
 * a purchase or final video starts NewSkinSequence, which celebrates, refreshes the column and
 * stays in the shop. The field celebrating holds the new skin's id during that sequence, or -1,
 * while looksPending asks for another dressing pass once the skeletons are awake.
 */
#include "game/screens/Skins.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/task/Wait.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"
#include "game/frame/MainManager.h"
#include "game/level/Gameplay.h"
#include "game/level/Parts.h"
#include "game/level/StateAnimator.h"
#include "game/screens/SkinManager.h"
#include "game/services/AdsManager.h"
#include "game/screens/BackKey.h"

namespace game {
namespace {
using engine::Node;
using engine::Vec2;
using W = SkinManager::WeaponType;

constexpr const char* birdAppearState = "Base Layer.BirdAppear";

engine::UiRect* RectOf(const engine::Ref<Node>& node) { return node ? node->GetComponent<engine::UiRect>() : nullptr; }

// Averages the four corners in canvas space, so centres of nodes under different parents can be
// subtracted from each other.
Vec2 CentreOf(const Node& node) {
    const auto* rect = node.GetComponent<engine::UiRect>();
    if (rect == nullptr) return {0, 0};
    const auto c = rect->GetCanvasCorners();
    return (c[0] + c[1] + c[2] + c[3]) * 0.25f;
}

// An armed bird keeps its weapon idle even when worn; only beak birds switch between "dance2" and
// "shop".
const char* ShopAnimation(W weapon, bool worn) {
    switch (weapon) {
    case W::WT_Rifle: return "idle_ak47";
    case W::WT_Pistol: return "idle_glock";
    case W::WT_ShotGun: return "idle_shotgun";
    case W::WT_Knife: return "idle_knife";
    case W::WT_Beak: break;
    }
    return worn ? "dance2" : "shop";
}

// Readiness can change while the shop is open, so callers ask again at each use and treat nullptr
// as no video.
AdsManager* ReadyAds() {
    AdsManager* ads = AdsManager::GetInstance();
    return ads != nullptr && ads->isVideoReady ? ads : nullptr;
}

// The bird graphic inside its holder.
engine::Ref<Node> BirdIn(const engine::Ref<Node>& holder) {
    return holder ? engine::Ref<Node>(holder->FindChild("Bird")) : engine::Ref<Node>();
}
} // namespace

void Skins::OnEnable() {
    celebrating = -1;
    StopSequence(newSkinSequence);
    Show(newSkinScreen, false);
    Show(transition, false);
    ShowLooks();
    // Tall screens show more of the column: it ends at the bottom edge, not past it.
    maxScroll = std::max(contentHeight - ScreenHeight(), minScrollNoVideo);
    minScroll = ReadyAds() != nullptr ? minScrollVideo : minScrollNoVideo;
    Show(videoButton, ReadyAds() != nullptr);
    currentSkinsSpeed = 0;
    isPointerDown = false;
    isPointerMoved = false;
    currentSkinsPosition = {0, minScroll};
    if (engine::UiRect* rect = RectOf(skinHolder)) rect->anchoredPosition = currentSkinsPosition;
}

float Skins::ScreenHeight() const {
    const auto* rect = Owner().GetComponent<engine::UiRect>();
    const float height = rect != nullptr ? rect->GetRect().height : 0;
    // Covers a panel with no rectangle or one whose height is still 0.
    return height > 0 ? height : 1334;
}

// The enabling pass: every bird in its pose, size and colours.
void Skins::ShowLooks() {
    const SkinManager* skins = SkinManager::GetInstance();
    const int32_t worn = skins != nullptr ? skins->GetCurrentSkin() : 0;
    // Cleared before the loop, because PlaceBird and ShowLock set it again for any bird whose
    // skeleton is not ready. Clearing it afterwards would lose that request.
    looksPending = false;
    for (int32_t n = 0; n < int32_t(birdHolders.size()); ++n) {
        PlaceBird(n, worn);
        ShowLock(n);
    }
}

void Skins::PlaceBird(int32_t n, int32_t worn) {
    const engine::Ref<Node> bird = BirdIn(birdHolders[size_t(n)]);
    if (!bird) return;
    const SkinManager* skins = SkinManager::GetInstance();
    if (engine::SkeletonPlayer* player = SkeletonOf(bird)) {
        const char* pose = ShopAnimation(skins != nullptr ? skins->GetWeaponType(n) : W::WT_Beak, n == worn);
        if (skins != nullptr) player->SetSkin(skins->GetAnimationName(n));
        player->startAnimation = pose;
        // No animation state yet means the graphic has not woken, so Update has to repeat the
        // pass.
        if (player->GetState() == nullptr) looksPending = true;
        RestartSkeleton(bird);
        PlayAnimation(bird, 0, pose, true);
    }
    if (size_t(n) < wornBadges.size()) Show(wornBadges[size_t(n)], n == worn);
    const float scale = n == worn ? 0.7f : 0.6f;
    bird->localScale = {scale, scale, 1};
    if (engine::UiRect* rect = RectOf(bird)) rect->anchoredPosition = {0, n == worn ? 30.0f : 0.0f};
}

void Skins::ShowLock(int32_t n) {
    const SkinManager* skins = SkinManager::GetInstance();
    // Without a SkinManager every bird is shown as unlocked, with no price.
    const bool unlocked = skins == nullptr || skins->IsSkinUnlocked(n);
    const size_t i = size_t(n);
    if (engine::SkeletonPlayer* player = SkeletonOf(BirdIn(birdHolders[i]))) {
        if (engine::Skeleton* skeleton = player->GetSkeleton()) {
            // Black tint turns a locked bird into a silhouette; white gives it back its own
            // colours.
            skeleton->SetTint(unlocked ? engine::SkeletonColor{1, 1, 1, 1} : engine::SkeletonColor{0, 0, 0, 1});
        } else {
            looksPending = true;
        }
    }
    // The price lists are indexed without a bounds check, so they must be at least as long as
    // birdHolders.
    Show(priceHolders[i], !unlocked);
    Show(yellowBacks[i], !unlocked);
    if (unlocked || skins == nullptr) return;
    const bool video = SkinManager::IsVideoSkin(n);
    Show(priceCoins[i], !video);
    Show(priceVideos[i], video);
    if (priceTexts[i]) {
        // The same label serves both kinds: videos still to watch for a video skin, coins for the
        // rest.
        priceTexts[i]->text = std::to_string(video ? skins->GetVideosLeftForVideoSkin(n) : skins->GetSkinPrice(n));
    }
}

Vec2 Skins::PointerOnCanvas() const {
    const engine::Canvas* canvas = engine::Canvas::Of(Owner());
    const Vec2 p = engine::Input::GetPointerPosition();
    return canvas != nullptr ? canvas->ScreenToCanvas(p) : p;
}

void Skins::OnPointerDown() {
    isPointerDown = true;
    isPointerMoved = false;
    const Vec2 p = PointerOnCanvas();
    previousPointerPosition = {p.x, p.y, 0};
    // Stays fixed for the whole press, unlike previousPointerPosition, so slow downward movement
    // adds up over frames.
    pressStartY = p.y;
}

void Skins::OnPointerUp() { isPointerDown = false; }

void Skins::Update() {
    // The graphics wake after the panel on its first showing: give them their looks then.
    if (looksPending) {
        ShowLooks();
        if (celebrating >= 0) ShowLock(celebrating);
    }
    const float dt = engine::Time::UnscaledDeltaTime();
    if (engine::Input::GetPointerDown()) OnPointerDown();
    // A release ends the press before this frame's reading, so a fling keeps its last speed.
    if (engine::Input::GetPointerUp()) OnPointerUp();
    // A zero dt would divide by zero below. During a celebration the column ignores the finger.
    if (isPointerDown && dt > 0 && !IsCelebrating()) {
        const Vec2 p = PointerOnCanvas();
        const float dy = p.y - previousPointerPosition.y;
        // Scroll multiplies this by the same dt, so while the finger is down the column moves by
        // exactly dy. After release the last value carries on as the fling.
        currentSkinsSpeed = dy / dt;
        // Any upward pull is a drag; a downward slide only once it is long enough to have
        // scrolled, so scrolling back never buys the bird that ends up under the finger.
        if (dy > 0 || pressStartY - p.y > downwardSlop) isPointerMoved = true;
        previousPointerPosition = {p.x, p.y, 0};
    }
    Scroll(dt);
    AnimateNewSkin();
    const Gameplay* g = gameplay.Get();
    // Play() fades straight into the level: the shop leaves with that fade.
    if (g != nullptr && IsShown(g->hud)) Owner().SetActive(false);
    else if (BackPressed() && !IsCelebrating()) CloseSkins();
}

void Skins::Scroll(float dt) {
    float& p = currentSkinsPosition.y;
    p += currentSkinsSpeed * dt;
    // Hitting either end also kills the speed, so the column does not keep pushing against the
    // limit.
    if (p > maxScroll) {
        p = maxScroll;
        currentSkinsSpeed = 0;
    } else if (p < minScroll) {
        p = minScroll;
        currentSkinsSpeed = 0;
    }
    const float d = deceleration * dt;
    // Friction stops at zero instead of reversing the motion. With d at 50, a speed of 300 becomes
    // 250, while a speed of 30 becomes 0 and not -20.
    if (std::fabs(currentSkinsSpeed) < d) currentSkinsSpeed = 0;
    else currentSkinsSpeed -= std::copysign(d, currentSkinsSpeed);
    currentSkinsPosition.x = 0;
    if (engine::UiRect* rect = RectOf(skinHolder)) rect->anchoredPosition = currentSkinsPosition;
}

void Skins::OnSkinClicked(int32_t n) {
    SkinManager* skins = SkinManager::GetInstance();
    const Gameplay* g = gameplay.Get();
    // isPointerMoved outlives the release and is reset only by the next press, so a click that
    // arrives after a drag is still refused.
    if (isPointerMoved || skins == nullptr || IsCelebrating() || (g != nullptr && g->IsFading())) return;
    if (n < 0 || n >= int32_t(birdHolders.size())) return;
    if (skins->IsSkinUnlocked(n)) {
        PlaySound(click);
        skins->SetCurrentSkin(n);
        LeaveShop(); // one click for the tap, not a second for the closing
        return;
    }
    if (SkinManager::IsVideoSkin(n)) {
        AdsManager* ads = ReadyAds();
        if (ads == nullptr) return;
        // The video may end after the shop is gone; the Ref then yields null and the result is
        // dropped.
        const engine::Ref<Skins> self(this);
        // IsVideoSkin lets only four ids through, so the last branch can only be skin 14.
        void (Skins::*callback)(bool) = n == SkinManager::skinFor1Video   ? &Skins::SkinFor1Videocallback
                                        : n == SkinManager::skinFor5Video ? &Skins::SkinFor5Videocallback
                                        : n == SkinManager::skinFor3Video ? &Skins::SkinFor3Videocallback
                                                                          : &Skins::SkinFor3_1Videocallback;
        ads->ShowVideo([self, callback](bool success) {
            if (Skins* s = self.Get()) (s->*callback)(success);
        });
        return;
    }
    MainManager* main = MainManager::GetInstance();
    const int32_t price = skins->GetSkinPrice(n);
    // Having exactly the price is enough.
    if (main == nullptr || main->GetCoins() < price) return;
    PlaySound(click);
    main->CoinsSpent(price);
    skins->UnlockSkin(n);
    // The skin must be worn before the celebration starts, since the sequence takes the bird's
    // look from the current skin.
    skins->SetCurrentSkin(n);
    StartNewSkin(n);
}

void Skins::SkinFor1Videocallback(bool success) {
    if (success) VideoForVideoSkinWatched(SkinManager::skinFor1Video);
}
void Skins::SkinFor3Videocallback(bool success) {
    if (success) VideoForVideoSkinWatched(SkinManager::skinFor3Video);
}
void Skins::SkinFor5Videocallback(bool success) {
    if (success) VideoForVideoSkinWatched(SkinManager::skinFor5Video);
}
void Skins::SkinFor3_1Videocallback(bool success) {
    if (success) VideoForVideoSkinWatched(SkinManager::skinFor3_1Video);
}

// Counts one finished video. Either that was the last one and the skin is worn and celebrated, or
// only the number on its label changes.
void Skins::VideoForVideoSkinWatched(int32_t n) {
    SkinManager* skins = SkinManager::GetInstance();
    if (skins == nullptr || !SkinManager::IsVideoSkin(n)) return;
    skins->VideoWatchedForVideoSkin(n);
    if (skins->IsSkinUnlocked(n)) {
        skins->SetCurrentSkin(n);
        StartNewSkin(n);
    } else if (engine::TextRenderer* text = priceTexts[size_t(n)].Get()) {
        text->text = std::to_string(skins->GetVideosLeftForVideoSkin(n));
    }
}

void Skins::VideoTapped() {
    AdsManager* ads = ReadyAds();
    if (ads == nullptr || IsCelebrating()) return;
    const engine::Ref<Skins> self(this);
    ads->ShowVideo([self](bool success) {
        if (Skins* s = self.Get()) s->VideoGiftCallback(success);
    });
}

// A video that was not completed pays nothing.
void Skins::VideoGiftCallback(bool success) {
    if (!success) return;
    if (MainManager* main = MainManager::GetInstance()) main->CoinsEarned(giftCoins);
}

void Skins::CloseSkins() {
    PlaySound(click);
    LeaveShop();
}

// Leaves without a sound, so that CloseSkins and a tap on an owned bird each play the click once.
void Skins::LeaveShop() {
    Show(transition, false);
    if (Gameplay* g = gameplay.Get()) g->CloseSkins();
}

void Skins::StartNewSkin(int32_t n) {
    // Stops a celebration still running, so two sequences never drive the same nodes.
    StopSequence(newSkinSequence);
    celebrating = n;
    newSkinSequence = StartSequence(NewSkinSequence(n));
}

// Plays the celebration in order: fly in, dance, wait for a tap, then tear the page away to reveal
// the updated column. Scrolling, taps and the back key stay blocked until the end.
engine::Task Skins::NewSkinSequence(int32_t n) {
    const SkinManager* skins = SkinManager::GetInstance();
    const std::string wornName = skins != nullptr ? skins->GetCurrentSkinName() : std::string();
    Show(newSkinScreen, true);
    Show(newSkinHint, false);
    if (StateAnimator* animator = newSkinAnimator.Get()) animator->Play(birdAppearState);
    RestartSkeleton(newSkinSkeleton);
    engine::SkeletonPlayer* bird = SkeletonOf(newSkinSkeleton);
    if (bird != nullptr) {
        bird->SetSkin(wornName);
        bird->startAnimation = "dance2";
        // Holds the bird still during the flight; the time scale goes back to 1 on landing.
        bird->timeScale = 0;
    }
    PlayAnimation(newSkinSkeleton, 0, "dance2", true);

    // The bird flies from its place in the column to the middle of the celebration.
    engine::UiRect* flying = RectOf(newSkinSkeleton);
    const Vec2 from = birdHolders[size_t(n)] ? CentreOf(*birdHolders[size_t(n)]) : Vec2{0, 0};
    const Vec2 to = newSkinScreen ? CentreOf(*newSkinScreen) : Vec2{0, 0};
    for (float elapsed = 0;;) {
        const float f = std::clamp(elapsed / 0.166f, 0.0f, 1.0f);
        // At f = 0 this gives from - to, the bird's place in the column relative to the
        // celebration's centre; at f = 1 it gives newSkinRest. The first step is set before any
        // wait, so the bird does not flash at its rest position. At 60 frames a second the flight
        // takes ten frames.
        if (flying != nullptr) flying->anchoredPosition = newSkinRest + (from - to - newSkinRest) * (1 - f);
        if (f >= 1) break;
        co_await engine::NextFrame{};
        elapsed += engine::Time::DeltaTime();
    }
    if (bird != nullptr) bird->timeScale = 1;
    PlayAnimation(rays, 0, "appear", false);
    PlaySound(magic);
    co_await engine::WaitSeconds{3};
    Show(newSkinHint, true);
    // Waiting starts only after the three seconds, so an earlier release does not skip the
    // celebration.
    co_await engine::WaitUntil([] { return engine::Input::GetPointerUp(); });

    const int32_t worn = skins != nullptr ? skins->GetCurrentSkin() : n;
    // The column is updated while the celebration still covers it: the new bird loses its lock,
    // and all birds are placed again because the previously worn one must shrink back.
    ShowLock(n);
    for (int32_t k = 0; k < int32_t(birdHolders.size()); ++k) PlaceBird(k, worn);
    Show(transition, true);
    // The page is drawn for a 1334-unit screen; taller ones get a bigger page.
    if (Node* page = transition.Get()) {
        // A 1600-unit screen gives about 1.2; shorter screens stay at 1.
        const float k = std::max(1.0f, ScreenHeight() / 1334);
        page->localScale = {k, k, 1};
    }
    RestartSkeleton(transition);
    const engine::TrackEntry page = PlayAnimation(transition, 0, "page_animation", false);
    // Gives the page one frame on screen before the celebration beneath it is hidden.
    co_await engine::NextFrame{};
    Show(newSkinScreen, false);
    PlaySound(tear);
    co_await engine::WaitForAnimation(page);
    Show(transition, false);
    // Comes last, because this is what lets the shop take input again.
    celebrating = -1;
}

// The celebration bird pops up while its controller is in the appear state.
void Skins::AnimateNewSkin() {
    const StateAnimator* animator = newSkinAnimator.Get();
    Node* bird = newSkinSkeleton.Get();
    if (animator == nullptr || bird == nullptr || !animator->IsPlaying(birdAppearState)) return;
    // The pop lasts 0.35 seconds; after that t stays at 1 and the scale at full size.
    const float t = std::min(animator->stateTime / 0.35f, 1.0f);
    // Out-back easing: a little past full size, then settles.
    const float u = t - 1;
    // At t = 0 the scale is 0.4, near t = 0.58 it peaks at about 1.06, and at t = 1 it is exactly
    // 1.
    const float s = 0.4f + 0.6f * (1 + 2.7f * u * u * u + 1.7f * u * u);
    bird->localScale = {s, s, 1};
}

} // namespace game
