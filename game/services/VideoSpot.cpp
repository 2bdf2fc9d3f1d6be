/*
 * Plays a five-second house spot on a full-screen panel. Build makes the hidden node tree, Play
 * fills it from a card and shows it, and Update advances the clock until the spot ends or is
 * closed. Animate sets the card, ribbon, glow, countdown and bar from the elapsed time alone, so
 * restarting the clock restarts them all. The reward callback is held from Play until the end,
 * which calls it, or until Close, which drops it.
 */
#include "game/services/VideoSpot.h"

#include "engine/core/Input.h"
#include "game/screens/BackKey.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "game/level/Parts.h"
#include "game/screens/MenuKit.h"

namespace game {
namespace {
using engine::Node;

constexpr int kSpotOrder = 1000; // over every panel of the game

// Splits 0xRRGGBB into its bytes: 0xFFC52E gives 255, 197, 46. Alpha is a fraction from 0 to 1.
engine::Color Rgb(uint32_t rgb, float alpha = 1) {
    return engine::Color::FromBytes(uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), uint8_t(alpha * 255));
}
} // namespace

// A call during a running spot replaces its callback without calling it and starts the clock
// again.
void VideoSpot::Play(const SpotCard& spot, std::function<void()> onWatched) {
    watched = std::move(onWatched);
    elapsed = 0;
    playing = true;
    // The panel goes active before the bird is touched, since the rig wakes only when the panel
    // first shows.
    Owner().SetActive(true);
    if (backdrop) backdrop->color = Rgb(spot.colour);
    if (title) title->text = spot.title;
    if (line) line->text = spot.line;
    if (engine::SkeletonPlayer* b = bird.Get()) {
        b->Reinitialise();
        b->SetSkin(spot.skin);
        b->SetAnimation(0, spot.animation, true);
        b->UpdateNow();
    }
    // Draws time zero at once, so no countdown or bar left from the last spot is seen.
    Animate();
}

void VideoSpot::Close() {
    if (!playing) return;
    playing = false;
    watched = nullptr;
    Owner().SetActive(false);
}

void VideoSpot::Update() {
    if (!playing) return;
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) { // back closes the spot early: no reward
        BackKeyTaken();
        Close();
        return;
    }
    elapsed += engine::Time::UnscaledDeltaTime();
    if (elapsed >= kLength) {
        // The spot is finished and its callback moved out before the call, so the callback may
        // start another spot: clearing `watched` afterwards would wipe the new one.
        playing = false;
        Owner().SetActive(false);
        std::function<void()> done = std::move(watched);
        watched = nullptr;
        if (done) done();
        return;
    }
    Animate();
}

void VideoSpot::Animate() {
    const float t = elapsed;
    // Whole seconds left, rounded up: 5 at the start, 1 at 4.5. The small subtraction keeps
    // rounding errors near a full second from showing one too many.
    const int left = int(std::ceil(kLength - t - 1e-4f));
    if (countdown) countdown->text = left > 0 ? "Reward in " + std::to_string(left) : "Reward!";
    if (progress) progress->fillAmount = std::min(t / kLength, 1.0f);
    if (Node* c = card.Get()) {
        // The card drops in, then floats.
        const float drop = std::max(0.0f, 1 - t / 0.35f);
        // The drop is squared: 900 at time 0, 225 halfway at 0.175, 0 from 0.35 on, leaving a sway
        // of 10 either way.
        c->localPosition.y = 900 * drop * drop + 10 * std::sin(t * 2.4f);
    }
    if (Node* r = ribbon.Get()) {
        const float s = 1 + 0.06f * std::sin(t * 7);
        r->localScale = {s, s, 1};
    }
    if (Node* g = glow.Get()) g->localRotation = t * 40;
}

VideoSpot* VideoSpot::Build(Node& host) {
    engine::World& world = engine::World::Current();
    Node* root = world.CreateNode("VideoSpot", &host);
    root->SetActive(false); // rigs wake once their rig is set: when the panel first shows
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->matchWidthOrHeight = 1;
    canvas->sortingOrder = kSpotOrder;
    Node* screen = menu::FullScreen(*world.CreateNode("Screen", root));
    auto* spot = root->AddComponent<VideoSpot>();
    menu::Cover(*screen, 1);
    spot->backdrop = screen->GetComponent<engine::UiImage>();
    // Soft rays behind the card, turning slowly.
    Node* glow = menu::Ui(*screen, "Glow", {0.5f, 0.5f}, {0, 120}, {900, 900});
    menu::Image(*glow, "stars/glow", engine::Color(1, 1, 1, 0.55f));
    spot->glow = glow;

    Node* card = menu::Ui(*screen, "Card", {0.5f, 0.5f}, {0, 0}, {620, 780});
    menu::Image(*card, "panels/card");
    spot->card = card;
    spot->title = menu::Text(*menu::Ui(*card, "Title", {0.5f, 1}, {0, -80}, {560, 80}), "", 58);
    Node* bird = menu::Ui(*card, "Bird", {0.5f, 0.5f}, {0, -90}, {340, 340}); // the rig stands on its feet
    spot->bird = menu::Rig(*bird, "bird", "bird", 105);
    Node* line = menu::Ui(*card, "Line", {0.5f, 0}, {0, 230}, {540, 110});
    spot->line = menu::Text(*line, "", 36);
    spot->line->wrap = true;
    spot->line->effect = engine::TextEffect::None;
    spot->line->color = engine::Color::FromBytes(0x55, 0x44, 0x5E);
    Node* ribbon = menu::Ui(*card, "Ribbon", {0.5f, 0}, {0, 90}, {460, 120});
    menu::Image(*ribbon, "ribbon");
    menu::Text(*menu::Ui(*ribbon, "Label", {0.5f, 0.5f}, {0, 8}, {400, 70}), "PLAY NOW", 46);
    spot->ribbon = ribbon;

    // The countdown badge and the close button, top left and top right.
    Node* badge = menu::Ui(*screen, "Countdown", {0, 1}, {170, -80}, {280, 80});
    menu::Image(*badge, "services/pill");
    spot->countdown = menu::Text(*badge, "Reward in 5", 34);
    Node* close = menu::Ui(*screen, "Close", {1, 1}, {-80, -80}, {100, 100});
    menu::Image(*close, "buttons/close");
    const engine::Ref<VideoSpot> self(spot);
    // The handler holds a Ref, not a bare pointer, and does nothing once the spot is gone. Closing
    // here gives no reward.
    menu::Press(*close, [self] {
        if (VideoSpot* s = self.Get()) s->Close();
    });
    spot->closeButton = close;

    menu::Image(*menu::Ui(*screen, "Logo", {0.5f, 0}, {0, 220}, {380, 160}), "logo");
    Node* bar = menu::Ui(*screen, "Bar", {0.5f, 0}, {0, 90}, {620, 26});
    menu::Image(*bar, nullptr, engine::Color(0.1f, 0.07f, 0.12f, 0.45f));
    Node* fill = menu::FullScreen(*world.CreateNode("Fill", bar));
    spot->progress = menu::Image(*fill, nullptr, Rgb(0xFFC52E));
    spot->progress->fillAmount = 0;
    return spot;
}

} // namespace game
