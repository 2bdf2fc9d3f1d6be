/*
 * Builds the HUD's node tree in code and ties it to the components that drive it. BuildLevelHud
 * adds the Hud component first, then the builders create their groups of nodes and store the
 * nodes, images or animators that Hud must reach in its fields. Buttons work the other way: their
 * press callbacks hold a Ref to the component and call it only if Get still returns an object.
 * HudSounds comes last, when those fields are filled.
 */
#include "game/level/LevelHud.h"

#include "game/screens/MenuKit.h"

#include <filesystem>
#include <functional>

#include "engine/scene/Content.h"
#include "engine/scene/SkeletonPlayer.h"
#include "engine/scene/TextRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRect.h"
#include "game/level/GamePassed.h"
#include "game/level/Gameplay.h"
#include "game/level/Hud.h"
#include "game/level/MoneyBar.h"
#include "game/level/Parts.h"
#include "game/level/ScalingButton.h"
#include "game/level/Sounds.h"

namespace game {
namespace {
using engine::Node;
using engine::Vec2;
using menu::Cover;
using menu::Image;
using menu::Press;
using menu::Text;
using menu::Ui;


Node* FullScreen(Node& parent, const char* name, bool active) {
    Node* node = engine::World::Current().CreateNode(name, &parent);
    auto* rect = node->AddComponent<engine::UiRect>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->sizeDelta = {0, 0};
    node->SetActive(active);
    return node;
}





Node* AnimatedUi(Node& parent, const char* name, const char* rig, const char* region, Vec2 anchor, Vec2 position,
                 Vec2 size, const char* atlas = "ui", float canvasScale = 100) {
    Node* node = Ui(parent, name, anchor, position, size, false);
    std::error_code ec;
    // The error_code form of exists does not throw, so a failed lookup counts as a missing rig.
    // With no rig and a null region the node stays empty but is still returned, so the caller can
    // store it.
    if (std::filesystem::exists(engine::Content::Path(std::string("rigs/") + rig + ".json"), ec)) {
        auto* skeleton = node->AddComponent<engine::SkeletonPlayer>();
        skeleton->rig = rig;
        skeleton->atlas = atlas;
        skeleton->canvasScale = canvasScale;
        skeleton->unscaledTime = true;
    } else if (region != nullptr) {
        Image(*node, region);
    }
    return node;
}

void BuildStars(Node& hud, Hud& h) {
    Node* stars = Ui(hud, "Stars", {0.5f, 1}, {0, -135}, {240, 70});
    h.starsAnimator = stars->AddComponent<StateAnimator>();
    const char* names[3] = {"Star1", "Star2", "Star3"};
    for (int i = 0; i < 3; ++i) {
        // The centres lie at -78, 0 and 78, which leaves a gap of 10 between stars 68 wide.
        Node* back = Ui(*stars, names[i], {0.5f, 0.5f}, {float(i - 1) * 78, 0}, {68, 68});
        Image(*back, "stars/empty");
        Node* front = Ui(*back, "Fill", {0.5f, 0.5f}, {0, 0}, {68, 68});
        engine::UiImage* fill = Image(*front, "stars/gold");
        fill->fillMethod = engine::FillMethod::Radial360;
        fill->fillOrigin = engine::FillOrigin::Top;
        // Hud gets the fills of the second and third star; the first is not handed over.
        if (i == 1) h.star2 = fill;
        if (i == 2) h.star3 = fill;
    }
}

void BuildPowerups(Node& hud, Hud& h) {
    Node* bar = Ui(hud, "PowerupBar", {0.5f, 1}, {0, -200}, {420, 66}, false);
    h.powerupBar = bar;
    // A row carries the address of a Hud field, so the loop can store the new fill image there.
    const struct {
        const char* name;
        engine::Color color;
        engine::Ref<engine::UiImage>* field;
    } bars[] = {{"Color", engine::Color::FromBytes(0xE6, 0x3C, 0xA0), &h.color},
                {"Ice", engine::Color::FromBytes(0x6F, 0xD3, 0xFF), &h.ice},
                {"Fire", engine::Color::FromBytes(0xFF, 0x8A, 0x2A), &h.fire}};
    for (int i = 0; i < 3; ++i) {
        // Rows are 22 apart with the first centre at -11, so the centres are -11, -33 and -55 and
        // the three rows fill the 66 of the bar's height.
        Node* back = Ui(*bar, bars[i].name, {0.5f, 1}, {0, -11 - 22.0f * float(i)}, {420, 16});
        Image(*back, nullptr, engine::Color(0, 0, 0, 0.35f));
        Node* fill = FullScreen(*back, "Fill", true);
        *bars[i].field = Image(*fill, nullptr, bars[i].color);
    }
}

void BuildPauseMenu(Node& hud, Hud& h) {
    Node* menu = FullScreen(hud, "PauseMenu", false);
    h.pauseMenu = menu;
    Cover(*menu, 0.6f);
    h.birdButton = AnimatedUi(*menu, "Birds", "bird", nullptr, {0.5f, 0.5f}, {0, 200}, {300, 200}, "bird", 90);
    // AnimatedUi leaves its node hidden; the bird is switched on here and stays unseen until the
    // inactive menu around it is shown.
    Show(h.birdButton, true);
    const engine::Ref<Hud> self(&h);
    const struct {
        const char* name;
        const char* region;
        float y;
        void (Hud::*action)();
    } buttons[] = {{"Continue", "buttons/play", 40, &Hud::UnPause},
                   {"MyBirds", "buttons/skins", -110, &Hud::MyBirds},
                   {"Levels", "buttons/levels", -230, &Hud::Levels},
                   {"Home", "buttons/home", -350, &Hud::Home}};
    for (const auto& b : buttons) {
        // The sign of y picks the size: Continue at 40 gets 180, the three below zero get 120.
        // Continue then reaches down to 40 - 90 = -50, where MyBirds begins at -110 + 60 = -50.
        Node* node = Ui(*menu, b.name, {0.5f, 0.5f}, {0, b.y}, b.y > 0 ? Vec2{180, 180} : Vec2{120, 120});
        Image(*node, b.region);
        // Copied out because the callback outlives both the loop variable and the table.
        auto action = b.action;
        Press(*node, [self, action] {
            if (Hud* hud = self.Get()) (hud->*action)();
        });
    }
}

void BuildRevive(Node& hud, Hud& h) {
    Node* panel = FullScreen(hud, "Revive", false);
    h.revive = panel;
    Cover(*panel, 0.6f);
    Node* card = Ui(*panel, "Card", {0.5f, 0.5f}, {0, 40}, {560, 520});
    Image(*card, "panels/card");
    Text(*Ui(*card, "Title", {0.5f, 1}, {0, -80}, {500, 80}), "CONTINUE?", 56);
    const engine::Ref<Hud> self(&h);
    Node* watch = Ui(*card, "Watch", {0.5f, 0.5f}, {0, -10}, {170, 170});
    Image(*watch, "buttons/video");
    Press(*watch, [self] {
        if (Hud* hud = self.Get()) hud->Revive();
    });
    // Hung on the panel, not the card: the card ends at 40 - 260 = -220 and this starts at -300 +
    // 40 = -260, below it.
    Node* skip = Ui(*panel, "Skip", {0.5f, 0.5f}, {0, -300}, {320, 80});
    Text(*skip, "NO, THANKS", 40);
    Press(*skip, [self] {
        if (Hud* hud = self.Get()) hud->SkipRevive();
    });
}

void BuildTutorial(Node& hud, Hud& h) {
    h.tutorial = AnimatedUi(hud, "Tutorial", "tutorial", "tutorial/card", {0.5f, 0.5f}, {0, 80}, {600, 700}, "ui", 300);
    // The card, this line and the hand are separate children of the HUD and all start hidden, so
    // Hud can show one without the others.
    Node* tapToContinue = Ui(hud, "TapToContinue", {0.5f, 0}, {0, 200}, {600, 70}, false);
    Text(*tapToContinue, "TAP TO CONTINUE", 44);
    h.tapToContinue = tapToContinue;
    h.tap = AnimatedUi(hud, "TapHint", "tap_hint", "hint/hand", {0.5f, 0}, {60, 330}, {150, 150});
}

void BuildBanners(Node& hud, Hud& h) {
    Node* completed = Ui(hud, "Completed", {0.5f, 0.5f}, {0, 300}, {600, 120}, false);
    Text(*completed, "COMPLETED!", 80)->color = engine::Color::FromBytes(0xFF, 0xD2, 0x3F);
    h.completed = completed->AddComponent<StateAnimator>();
    Node* failed = Ui(hud, "Failed", {0.5f, 0.5f}, {0, 300}, {600, 120}, false);
    Text(*failed, "FAILED", 80)->color = engine::Color::FromBytes(0xF0, 0x45, 0x3A);
    h.failed = failed->AddComponent<StateAnimator>();
}

// The black cover of the fades fills the screen and swallows taps while it shows.
Node* FullScreenRect(Node& node) {
    // Same stretch as FullScreen, for a node that already exists; its active state is left alone,
    // and it is returned so that Cover can take it directly.
    auto* rect = node.AddComponent<engine::UiRect>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->sizeDelta = {0, 0};
    return &node;
}

void BuildGamePassed(Node& screen) {
    FullScreenRect(screen);
    Cover(screen, 0.85f);
    auto* passed = screen.AddComponent<GamePassed>();
    Text(*Ui(screen, "Title", {0.5f, 0.5f}, {0, 200}, {700, 200}), "ALL LEVELS PASSED!", 60)->wrap = true;
    Node* home = Ui(screen, "MainMenu", {0.5f, 0.5f}, {0, -150}, {160, 160});
    Image(*home, "buttons/home");
    const engine::Ref<GamePassed> self(passed);
    Press(*home, [self] {
        if (GamePassed* p = self.Get()) p->MainMenu();
    });
}

void BuildMoneyBar(Node& barNode) {
    auto* rect = barNode.AddComponent<engine::UiRect>();
    rect->SetAnchors({1, 1}, {1, 1});
    // Measured to the centre from the top right corner: half of 210 leaves 20 to the right edge
    // and half of 70 leaves 40 above.
    rect->anchoredPosition = {-125, -75};
    rect->sizeDelta = {210, 70};
    Image(*Ui(barNode, "Back", {0.5f, 0.5f}, {0, 0}, {210, 70}), "coinbar");
    Image(*Ui(barNode, "Coin", {0, 0.5f}, {35, 0}, {56, 56}), "coin");
    Node* figures = Ui(barNode, "Coins", {0.5f, 0.5f}, {25, 0}, {140, 60});
    engine::TextRenderer* coins = Text(*figures, "0", 40);
    // Unlike the animator, MoneyBar is not added here; it has to be on the node already, since the
    // pointer is used without a test.
    MoneyBar* bar = barNode.GetComponent<MoneyBar>();
    bar->coins = coins;
    bar->animator = barNode.AddComponent<StateAnimator>();
    // Lies exactly over Coin and has no picture to fall back on, so without its rig just the plain
    // coin shows.
    bar->flourish = AnimatedUi(barNode, "Flourish", "coinbar", nullptr, {0, 0.5f}, {35, 0}, {56, 56}, "ui", 60);
    Show(bar->flourish, true);
}
} // namespace

void BuildLevelHud(Gameplay& gameplay) {
    // The hud node has to exist before this call. The coin bar, fade and final screen are optional
    // and are tested below.
    Node* hudNode = gameplay.hud.Get();
    auto* hud = hudNode->AddComponent<Hud>();
    Node* pause = Ui(*hudNode, "PauseButton", {0, 1}, {80, -80}, {110, 110});
    Image(*pause, "buttons/pause");
    const engine::Ref<Hud> self(hud);
    Press(*pause, [self] {
        if (Hud* h = self.Get()) h->Pause();
    });
    gameplay.pauseButton = pause;
    hud->level = Text(*Ui(*hudNode, "LevelLabel", {0.5f, 1}, {0, -70}, {400, 60}), "LEVEL: 1", 44);
    BuildStars(*hudNode, *hud);
    BuildPowerups(*hudNode, *hud);
    BuildBanners(*hudNode, *hud);
    BuildTutorial(*hudNode, *hud);
    BuildRevive(*hudNode, *hud);
    BuildPauseMenu(*hudNode, *hud);
    if (gameplay.moneyBar) BuildMoneyBar(*gameplay.moneyBar);
    if (Node* fade = gameplay.fade.Get()) Cover(*FullScreenRect(*fade), 0);
    if (Node* passed = gameplay.gamePassedScreen.Get()) BuildGamePassed(*passed);
    HudSounds(*hud);
}

} // namespace game
