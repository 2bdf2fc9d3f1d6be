/*
 * Runs the daily reward panel as a small step machine and builds the nodes it works on. Update
 * handles one step per frame: connecting, countdown, the worm appearing, biting, the worm hiding,
 * collecting, and then the countdown again. OnlineManager supplies the time left and the number of
 * bites, while `wormAnimation`, set by Play, is what the two worm steps wait on. OnEnable puts the
 * panel back to connecting, so each showing starts from there. BuildDailyBonus needs the
 * gameplay's `dailyBonus` node to exist and does nothing without it.
 */
#include "game/screens/DailyBonus.h"

#include "game/screens/MenuKit.h"

#include <cstdio>
#include <filesystem>
#include <functional>

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/scene/Content.h"
#include "engine/scene/SoundSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRect.h"
#include "game/frame/MainManager.h"
#include "game/level/Gameplay.h"
#include "game/level/ScalingButton.h"
#include "game/screens/SkinManager.h"
#include "game/services/OnlineManager.h"

namespace game {

// Minutes and seconds wrap at 60 but hours do not: 3725 gives 01:02:05 and 90000 gives 25:00:00.
std::string DailyBonus::FormatCountdown(int seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, (seconds / 60) % 60, seconds % 60);
    return text;
}

void DailyBonus::OnEnable() {
    // The panel can be closed during any step, so every part that belongs to a single step is
    // hidden before starting over.
    for (engine::Ref<engine::Node>* part : {&tapToEat, &worm, &connection, &timeLeft, &getButton, &playEveryDay, &prize})
        if (engine::Node* node = part->Get()) node->SetActive(false);
    if (engine::SkeletonPlayer* player = bird.Get()) {
        player->Reinitialise();
        // The skin is looked up on each showing, so one chosen since the last time is picked up.
        if (SkinManager* skins = SkinManager::GetInstance()) player->SetSkin(skins->GetCurrentSkinName());
        if (player->HasAnimation("bonus_idle")) player->SetAnimation(0, "bonus_idle", true);
    }
    if (engine::Node* node = konfeti.Get()) node->SetActive(false);
    // A press that came in just before the panel closed must not collect the next bonus by itself.
    getClicked = false;
    step = Step::Connecting;
    if (engine::Node* node = connection.Get()) node->SetActive(true);
}

void DailyBonus::OnDisable() {
    if (engine::Node* node = konfeti.Get()) node->SetActive(false);
    step = Step::Connecting;
}

void DailyBonus::CloseDailyBonus() {
    PlaySound(click);
    if (Gameplay* flow = gameplay.Get()) flow->CloseDailyBonus();
}

void DailyBonus::Update() {
    // Stands outside the switch because the step is already Countdown while the confetti is
    // showing. Unscaled time lets it end even when the game's time is stopped.
    if (konfetiLeft > 0) {
        konfetiLeft -= engine::Time::UnscaledDeltaTime();
        if (konfetiLeft <= 0 && konfeti) konfeti->SetActive(false);
    }
    switch (step) {
    case Step::Connecting: Connecting(); break;
    case Step::Countdown: Countdown(); break;
    case Step::WormAppears:
        if (wormAnimation.IsFinished()) {
            Play(wormBound, nullptr, "idle");
            if (tapToEat) tapToEat->SetActive(true);
            OnlineManager* online = OnlineManager::GetInstance();
            // Taken once per bonus, so the goal cannot change between bites. A reward of 0, as
            // when there is no manager, makes Biting send the worm away on the next update without
            // a tap.
            reward = online != nullptr ? online->GetRewardSize() : 0;
            bites = 0;
            step = Step::Biting;
        }
        break;
    case Step::Biting: Biting(); break;
    case Step::WormHides:
        if (wormAnimation.IsFinished()) {
            if (getButton) getButton->SetActive(true);
            step = Step::Collect;
        }
        break;
    case Step::Collect: Collect(); break;
    }
}

void DailyBonus::Connecting() {
    OnlineManager* online = OnlineManager::GetInstance();
    // -1 means that no time is known yet; the step stays as it is and asks again next frame.
    if (online == nullptr || online->GetTimeTillBonus() == -1) return;
    if (connection) connection->SetActive(false);
    StartCountdown();
}

// Entered after connecting and again after collecting. Countdown is called at once, so the text is
// refreshed in this same frame, or the worm comes out without a frame's delay.
void DailyBonus::StartCountdown() {
    if (playEveryDay) playEveryDay->SetActive(true);
    if (timeLeft) timeLeft->SetActive(true);
    step = Step::Countdown;
    Countdown();
}

void DailyBonus::Countdown() {
    OnlineManager* online = OnlineManager::GetInstance();
    const int left = online != nullptr ? online->GetTimeTillBonus() : -1;
    if (left > 0) {
        if (timeLeftText) timeLeftText->text = FormatCountdown(left);
        return;
    }
    if (playEveryDay) playEveryDay->SetActive(false);
    if (timeLeft) timeLeft->SetActive(false);
    if (worm) worm->SetActive(true);
    // The worm may still be at the end of its "hide" animation from an earlier bonus, so its
    // player is restarted before "appear".
    if (engine::SkeletonPlayer* player = wormBound.Get()) player->Reinitialise();
    Play(wormBound, "appear", nullptr);
    step = Step::WormAppears;
}

void DailyBonus::Biting() {
    // Tested before the input, so the last bite's animations get started and the worm hides one
    // update later. With a reward of 3, the third tap raises `bites` to 3 and the next update
    // plays "hide".
    if (bites >= reward) {
        Play(wormBound, "hide", nullptr);
        step = Step::WormHides;
        return;
    }
    // A tap and the space key in the same frame count as one bite.
    if (!engine::Input::GetPointerDown() && !engine::Input::GetKeyDown(engine::KeyCode::Space)) return;
    Play(bird, "bonus_eat", "bonus_idle");
    Play(wormBound, "hit", "idle");
    PlaySound(chvak);
    ++bites;
    if (tapToEat) tapToEat->SetActive(false);
    if (prize) prize->SetActive(true);
    if (prizeText) prizeText->text = std::to_string(bites);
}

void DailyBonus::Collect() {
    // GetClicked only raises this flag; the paying happens here, so a press has no effect in any
    // other step.
    if (!getClicked) return;
    getClicked = false;
    if (getButton) getButton->SetActive(false);
    if (prize) prize->SetActive(false);
    if (konfeti) {
        konfeti->SetActive(true);
        konfetiLeft = 1.5f;
    }
    PlaySound(fireworks);
    // The claim has to come before StartCountdown, which asks the manager for the time left
    // straight away.
    if (OnlineManager* online = OnlineManager::GetInstance()) online->ClaimBonus();
    if (MainManager* main = MainManager::GetInstance()) main->CoinsEarned(OnlineManager::kReward);
    StartCountdown();
}

// Plays `once` (when the rig has it), then `loop`; without a rig nothing waits.
void DailyBonus::Play(engine::Ref<engine::SkeletonPlayer>& target, const char* once, const char* loop) {
    engine::SkeletonPlayer* player = target.Get();
    if (player == nullptr) {
        // Clears the old entry, so the worm's steps do not wait on an animation that was started
        // earlier.
        if (&target == &wormBound) wormAnimation = {};
        return;
    }
    engine::TrackEntry entry;
    const bool hasOnce = once != nullptr && player->HasAnimation(once);
    if (hasOnce) entry = player->SetAnimation(0, once, false);
    if (loop != nullptr && player->HasAnimation(loop)) {
        // Queued behind the one-shot, so "hit" plays through before "idle" takes over. If the rig
        // lacks the one-shot, the loop starts immediately.
        if (hasOnce) player->AddAnimation(0, loop, true);
        else player->SetAnimation(0, loop, true);
    }
    // Holds the one-shot and not the loop, since a looping animation would give the steps no end
    // to wait for. The bird's animations are not tracked, as no step depends on them.
    if (&target == &wormBound) wormAnimation = entry;
}

namespace {
using engine::Node;
using engine::Vec2;
using menu::Image;
using menu::Press;
using menu::Text;
using menu::Ui;





// Returns null when the rig's file is not there, leaving the panel's reference empty, a case Play
// and OnEnable allow for. The error_code form of exists reports failures without throwing.
engine::SkeletonPlayer* Rig(Node& node, const char* rig, const char* atlas) {
    std::error_code ec;
    if (!std::filesystem::exists(engine::Content::Path(std::string("rigs/") + rig + ".json"), ec)) return nullptr;
    auto* skeleton = node.AddComponent<engine::SkeletonPlayer>();
    skeleton->rig = rig;
    skeleton->atlas = atlas;
    skeleton->canvasScale = 100;
    // Keeps the animation running while the game's time is stopped, in step with the confetti
    // timer.
    skeleton->unscaledTime = true;
    return skeleton;
}

SoundRef Sound(Node& shelf, const char* clip) {
    auto* source = shelf.AddComponent<engine::SoundSource>();
    source->clip = clip;
    return source;
}

void BuildConfetti(Node& parent, DailyBonus& panel) {
    Node* konfeti = Ui(parent, "Konfeti", {0.5f, 0.5f}, {0, 200}, {900, 600}, false);
    const char* pieces[] = {"confetti/circle", "confetti/curl", "confetti/diamond", "confetti/star"};
    for (int i = 0; i < 12; ++i) {
        // Lays out two rows of six around the middle: x runs from -350 to 350 in steps of 140, and
        // the integer division i / 6 gives y = 80 or -80. Piece 7 lands at (-210, -80) and, as 7 %
        // 4 is 3, shows the star.
        Node* piece = Ui(*konfeti, "Piece", {0.5f, 0.5f}, {float(i % 6 - 3) * 140 + 70, float(i / 6) * -160 + 80},
                         {48, 48});
        Image(*piece, pieces[i % 4]);
    }
    panel.konfeti = konfeti;
}
} // namespace

void BuildDailyBonus(engine::World& world, Gameplay& gameplay) {
    (void)world;
    Node* root = gameplay.dailyBonus.Get();
    if (root == nullptr) return;
    if (root->GetComponent<engine::UiRect>() == nullptr) {
        auto* rect = root->AddComponent<engine::UiRect>();
        rect->SetAnchors({0, 0}, {1, 1});
        rect->sizeDelta = {0, 0};
    }
    // Far larger than the panel's parts and marked as a raycast target, so it darkens what lies
    // around them and catches pointer hits there.
    Node* cover = Ui(*root, "Cover", {0.5f, 0.5f}, {0, 0}, {4000, 4000});
    Image(*cover, nullptr, engine::Color(0, 0, 0, 0.6f));
    cover->GetComponent<engine::UiRect>()->raycastTarget = true;

    auto* panel = root->AddComponent<DailyBonus>();
    panel->gameplay = &gameplay;
    Node* gift = Ui(*root, "Gift", {0.5f, 0.5f}, {0, 560}, {220, 220});
    Image(*gift, "daily/gift");

    Node* birdNode = Ui(*root, "Bird", {0.5f, 0.5f}, {-180, -120}, {300, 300});
    panel->bird = Rig(*birdNode, "bird", "bird");
    Node* wormNode = Ui(*root, "Worm", {0.5f, 0.5f}, {160, -160}, {200, 200}, false);
    // The node is kept apart from its rig, because Rig may return null and the worm step still has
    // to switch the node on.
    panel->worm = wormNode;
    panel->wormBound = Rig(*wormNode, "worm", "level");

    Node* connection = Ui(*root, "Connection", {0.5f, 0.5f}, {0, 300}, {800, 80}, false);
    Text(*connection, "Connecting...", 56);
    panel->connection = connection;

    Node* everyDay = Ui(*root, "PlayEveryDay", {0.5f, 0.5f}, {0, 380}, {800, 70}, false);
    Text(*everyDay, "Play every day!", 52);
    panel->playEveryDay = everyDay;
    Node* timeLeft = Ui(*root, "TimeLeft", {0.5f, 0.5f}, {0, 280}, {600, 90}, false);
    panel->timeLeftText = Text(*timeLeft, "00:00:00", 72);
    panel->timeLeft = timeLeft;

    Node* tap = Ui(*root, "TapToEat", {0.5f, 0.5f}, {0, -420}, {800, 70}, false);
    Text(*tap, "Tap to eat!", 52);
    panel->tapToEat = tap;
    Node* prize = Ui(*root, "Prize", {0.5f, 0.5f}, {0, 300}, {400, 90}, false);
    panel->prizeText = Text(*prize, "0", 80);
    panel->prize = prize;

    Node* get = Ui(*root, "GetButton", {0.5f, 0.5f}, {0, -600}, {360, 130}, false);
    Image(*get, nullptr, engine::Color::FromBytes(0x4C, 0xB0, 0x3C));
    Text(*Ui(*get, "Label", {0.5f, 0.5f}, {0, 0}, {360, 130}), "Collect", 56);
    // The handler holds a Ref and tests it on each press, instead of relying on a raw pointer to
    // the panel.
    Press(*get, [panel = engine::Ref<DailyBonus>(panel)] {
        if (panel) panel->GetClicked();
    });
    panel->getButton = get;

    Node* close = Ui(*root, "Close", {1, 1}, {-90, -220}, {110, 110});
    Image(*close, nullptr, engine::Color::FromBytes(0xC0, 0x40, 0x30));
    Text(*Ui(*close, "Label", {0.5f, 0.5f}, {0, 0}, {110, 110}), "X", 64);
    Press(*close, [panel = engine::Ref<DailyBonus>(panel)] {
        if (panel) panel->CloseDailyBonus();
    });
    BuildConfetti(*root, *panel);
    Node* sounds = engine::World::Current().CreateNode("Sounds", root);
    panel->click = Sound(*sounds, "click");
    panel->chvak = Sound(*sounds, "crunch");
    panel->fireworks = Sound(*sounds, "fireworks");
}

} // namespace game
