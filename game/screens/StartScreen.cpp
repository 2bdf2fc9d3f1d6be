/*
 * Runs the first panel and builds its nodes. Each showing goes through OnEnable, which refreshes
 * the level label, restarts the rigs, starts the daily bonus loop and attaches the logo's sound
 * listener; OnDisable stops the loop and detaches the listener, so the two must stay in balance.
 * Most taps click and pass on to Gameplay through Ask, while leaderboards, achievements and rating
 * go to their services directly. BuildStartScreen creates the component, then fills in the
 * references it works with, and the methods check these before use because a rig or a manager may
 * be absent.
 */
#include "game/screens/StartScreen.h"

#include <filesystem>
#include <string>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/core/task/Wait.h"
#include "engine/scene/Content.h"
#include "engine/scene/SoundSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRect.h"
#include "game/level/Gameplay.h"
#include "game/level/ScalingButton.h"
#include "game/screens/DialogLayer.h"
#include "game/screens/QuitDialog.h"
#include "game/screens/SkinManager.h"
#include "game/services/OnlineManager.h"
#include "game/services/ServiceSettings.h"
#include "game/services/StorePage.h"
#include "game/screens/BackKey.h"

namespace game {

namespace {
// Each weapon has an idle of its own. The beak, like any value outside the list, drops out of the
// switch and gets one of the two plain idles at random, so the pose can differ between showings.
const char* IdleFor(SkinManager::WeaponType weapon) {
    using W = SkinManager::WeaponType;
    switch (weapon) {
    case W::WT_Rifle: return "idle_ak47";
    case W::WT_Pistol: return "idle_glock";
    case W::WT_ShotGun: return "idle_shotgun";
    case W::WT_Knife: return "idle_knife";
    case W::WT_Beak: break;
    }
    return engine::Random::Range(0, 2) == 0 ? "idle1" : "idle2";
}

// Each handler clicks, then asks the level flow.
void Ask(StartScreen& screen, void (Gameplay::*action)()) {
    // The click sounds even when there is no Gameplay to act on the press.
    PlaySound(screen.click);
    if (Gameplay* gameplay = Gameplay::Instance()) (gameplay->*action)();
}
} // namespace

void StartScreen::OnEnable() {
    if (Gameplay* gameplay = Gameplay::Instance(); gameplay != nullptr && level) {
        // Levels count from zero inside the game and from one on screen: level number 0 reads
        // "LEVEL: 1".
        level->text = "LEVEL: " + std::to_string(gameplay->GetLevelNumber() + 1);
    }
    ShowBird();
    if (engine::SkeletonPlayer* little = birdButton.Get()) {
        little->Reinitialise();
        little->startAnimation = "birds_idle"; // not built yet on the very first showing
        // The entrance plays once and the looping idle is queued behind it on the same track, so
        // the little bird goes from one to the other without further code.
        little->SetAnimation(0, "birds_appear", false);
        little->AddAnimation(0, "birds_idle", true);
    }
    // The handle is kept for OnDisable. The loop never ends by itself, so without that stop every
    // showing would add another one.
    dailyBonusCheck = StartSequence(DailyBonusCheck());
    // Set before the call, because LogoEntrance does nothing without it. If the rig is not awake
    // yet the flag stays up and Update tries again.
    logoEntrancePending = true;
    LogoEntrance();
    // A negative id means no listener is attached. The test keeps a second one from being added,
    // which would play the shot twice for one event.
    if (logo && logoListener < 0) {
        const engine::Ref<StartScreen> self(this);
        logoListener = logo->AddEventListener([self](const engine::SkeletonEvent& event) {
            if (StartScreen* s = self.Get(); s != nullptr && event.name == "shot") PlaySound(s->shot);
        });
    }
}

// Looks once a second whether the highlight is due, for as long as the screen is shown. Starting
// the highlight clears dailyBonusActive, so a later showing resets the rig here but does not start
// the highlight again unless the flag is set anew.
engine::Task StartScreen::DailyBonusCheck() {
    if (dailyBonus) dailyBonus->Reinitialise();
    while (true) {
        co_await engine::WaitSeconds{1.0f};
        if (dailyBonusActive && dailyBonus) {
            dailyBonus->SetAnimation(0, "daily_bonus", true);
            dailyBonusActive = false;
        }
    }
}

// Undoes what OnEnable started. The id goes back to -1 even if the logo no longer exists, so the
// next showing attaches a fresh listener.
void StartScreen::OnDisable() {
    StopSequence(dailyBonusCheck);
    if (logo && logoListener >= 0) logo->RemoveEventListener(logoListener);
    logoListener = -1;
}

// Dresses the large bird in the current skin with the idle for its weapon. Without a SkinManager
// it keeps the rig's own skin and is treated as a beak bird. The reset comes before the skin and
// the animation, so both are applied to a rig in its starting state.
void StartScreen::ShowBird() {
    engine::SkeletonPlayer* player = bird.Get();
    if (player == nullptr) return;
    SkinManager* skins = SkinManager::GetInstance();
    const char* idle = IdleFor(skins != nullptr ? skins->GetCurrentWeaponType() : SkinManager::WeaponType::WT_Beak);
    player->Reinitialise();
    if (skins != nullptr) player->SetSkin(skins->GetCurrentSkinName());
    // Not built yet on the very first showing: it starts with the idle once it wakes.
    player->startAnimation = idle;
    player->SetAnimation(0, idle, true);
}

// On the first showing the logo may wake after the screen: then it enters on the next frame.
void StartScreen::LogoEntrance() {
    engine::SkeletonPlayer* player = logo.Get();
    // The player has no state until it has woken. Returning before the flag is cleared makes the
    // entrance wait for that instead of being lost.
    if (!logoEntrancePending || player == nullptr || player->GetState() == nullptr) return;
    // From here the entrance counts as done for this showing; otherwise Update would restart it
    // every frame.
    logoEntrancePending = false;
    player->Reinitialise();
    player->SetAnimation(0, "appear", false);
    player->AddAnimation(0, "idle", true);
}

void StartScreen::Update() {
    // Comes before the dialog check so that an open dialog cannot hold up a waiting logo.
    LogoEntrance();
    const DialogLayer* dialogs = DialogLayer::Instance();
    // Tested before the key is read: otherwise one press could close a dialog and bring up the
    // quit dialog as well.
    if (dialogs != nullptr && dialogs->OwnsBackKey()) return; // the back key closes the dialog
    if (BackPressed()) {
        PlaySound(click);
        ShowCloseDialog();
    }
}

// These handlers share one signature, no arguments and no result, so that BuildButtons can keep
// them in a table as member pointers.
void StartScreen::Play() { Ask(*this, &Gameplay::Play); }
void StartScreen::OpenSkins() { Ask(*this, &Gameplay::OpenSkins); }
void StartScreen::OpenLevels() { Ask(*this, &Gameplay::OpenLevels); }
void StartScreen::OpenSettings() { Ask(*this, &Gameplay::OpenSettings); }
void StartScreen::OpenModes() { Ask(*this, &Gameplay::OpenModes); }
void StartScreen::OpenDailyBonus() { Ask(*this, &Gameplay::OpenDailyBonus); }
void StartScreen::CloseUpdate() { Ask(*this, &Gameplay::CloseUpdate); }
void StartScreen::ShowLeaderboards() {
    PlaySound(click);
    if (OnlineManager* online = OnlineManager::GetInstance()) online->ShowLeaderboards();
}

void StartScreen::ShowAchievements() {
    PlaySound(click);
    if (OnlineManager* online = OnlineManager::GetInstance()) online->ShowAchievements();
}

void StartScreen::RateUs() {
    PlaySound(click);
    StorePage::Open();
}

void StartScreen::ShowCloseDialog() {
    // The dialog is built along with this screen; where there is none, the back key only clicks.
    if (QuitDialog* dialog = quitDialog.Get()) dialog->Show();
}

namespace {
using engine::Node;
using engine::Vec2;

// Makes the plain buttons from one table, so a new one needs just a row with its picture, place
// and handler. The daily bonus is made separately because it is a rig with a picture as its
// fallback.
void BuildButtons(Node& panel, StartScreen& screen) {
    const engine::Ref<StartScreen> self(&screen);
    const struct {
        const char* name;
        const char* region;
        Vec2 anchor, position, size;
        void (StartScreen::*action)();
    } buttons[] = {
        {"Play", "buttons/play", {0.5f, 0.5f}, {0, -250}, {220, 220}, &StartScreen::Play},
        {"Levels", "buttons/levels", {0.5f, 0.5f}, {-200, -450}, {130, 130}, &StartScreen::OpenLevels},
        {"Skins", "buttons/skins", {0.5f, 0.5f}, {0, -450}, {130, 130}, &StartScreen::OpenSkins},
        {"Modes", "buttons/modes", {0.5f, 0.5f}, {200, -450}, {130, 130}, &StartScreen::OpenModes},
        {"Settings", "buttons/settings", {0, 1}, {80, -80}, {110, 110}, &StartScreen::OpenSettings},
        {"Achievements", "buttons/achievements", {0, 0}, {80, 80}, {110, 110}, &StartScreen::ShowAchievements},
        {"Leaderboards", "buttons/leaderboards", {1, 0}, {-80, 80}, {110, 110}, &StartScreen::ShowLeaderboards},
        {"RateUs", "buttons/share", {0.5f, 0}, {0, 80}, {110, 110}, &StartScreen::RateUs},
    };
    for (const auto& b : buttons) {
        Node* node = menu::Ui(panel, b.name, b.anchor, b.position, b.size);
        menu::Image(*node, b.region);
        // The skins button is recognised by its handler, not by its name, and is the only one to
        // carry a bird.
        if (b.action == &StartScreen::OpenSkins) {
            // It perches on the button's top edge.
            screen.birdButton = menu::Rig(*menu::Ui(*node, "Bird", {0.5f, 0.5f}, {-22, 52}, {100, 100}), "bird", "bird", 30);
        }
        // Copied out of the row because the press handler outlives this function and its table;
        // capturing b by reference would leave it dangling.
        auto action = b.action;
        menu::Press(*node, [self, action] {
            if (StartScreen* s = self.Get()) (s->*action)();
        });
    }
    Node* bonus = menu::Ui(panel, "DailyBonus", {1, 1}, {-80, -200}, {120, 120});
    screen.dailyBonus = menu::Rig(*bonus, "dailybonus", "ui", 60);
    if (!screen.dailyBonus) menu::Image(*bonus, "coin");
    menu::Press(*bonus, [self] {
        if (StartScreen* s = self.Get()) s->OpenDailyBonus();
    });
}
} // namespace

void BuildStartScreen(Gameplay& gameplay) {
    // The panel must already exist on Gameplay; without one no start screen is made.
    Node* panel = gameplay.startScreen.Get();
    if (panel == nullptr) return;
    menu::FullScreen(*panel);
    auto* screen = panel->AddComponent<StartScreen>();
    Node* logo = menu::Ui(*panel, "Logo", {0.5f, 1}, {0, -260}, {600, 260});
    screen->logo = menu::Rig(*logo, "logo", "ui", 62);
    if (!screen->logo) menu::Image(*logo, "logo");
    Node* bird = menu::Ui(*panel, "Bird", {0.5f, 0.5f}, {0, 50}, {300, 300});
    screen->bird = menu::Rig(*bird, "bird", "bird", 90);
    // The text is only a placeholder until OnEnable writes the real level number.
    screen->level = menu::Text(*menu::Ui(*panel, "LevelLabel", {0.5f, 0.5f}, {0, -90}, {400, 60}), "LEVEL: 1", 48);
    BuildButtons(*panel, *screen);
    screen->click = menu::Sound(*panel, "click");
    screen->shot = menu::Sound(*panel, "shot_rifle");
    // The dialog's node is a child of this panel, so it belongs to the start screen.
    screen->quitDialog = BuildQuitDialog(*engine::World::Current().CreateNode("QuitDialog", panel));
}

} // namespace game
