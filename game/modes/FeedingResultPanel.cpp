/*
 * Builds the result panel in code and wires its nodes into one FinalScreenInfinite. The panel and
 * its screen component come first, since the button handlers and the bird rows need the screen.
 * Winner and loser variants of the backdrop and the restart button are both built and stored in
 * the screen's fields, so choosing between them is left to the screen. No score is read here; the
 * texts start at zero.
 */
#include "game/modes/FeedingResultPanel.h"

#include <algorithm>
#include <string>

#include "engine/core/World.h"
#include "engine/ui/UiRect.h"
#include "game/modes/FinalScreenInfinite.h"
#include "game/modes/Feeding.h"
#include "game/modes/FeedingWaves.h"
#include "game/screens/MenuKit.h"

namespace game {
namespace {
using engine::Node;
using engine::Vec2;

Node* Back(Node& panel, const char* name, engine::Color color) {
    Node* node = menu::FullScreen(*menu::Ui(panel, name, {0.5f, 0.5f}, {0, 0}, {0, 0}));
    menu::Image(*node, nullptr, color);
    return node;
}

Node* Button(Node& panel, const char* name, const char* region, Vec2 at, float size, FinalScreenInfinite& screen,
             void (FinalScreenInfinite::*handler)()) {
    Node* node = menu::Ui(panel, name, {0.5f, 0.5f}, at, {size, size});
    menu::Image(*node, region);
    // The press handler may outlive the screen, so it holds a Ref and does nothing once Get
    // returns null.
    const engine::Ref<FinalScreenInfinite> self(&screen);
    menu::Press(*node, [self, handler] {
        if (FinalScreenInfinite* s = self.Get()) (s->*handler)();
    });
    return node;
}

// Row k holds k + 1 chicks side by side, as many as a wave can have.
void BuildBirds(Node& panel, FinalScreenInfinite& screen) {
    for (int k = 0; k < maxChicksPerWave; ++k) {
        Node* holder = menu::Ui(panel, ("Birds" + std::to_string(k + 1)).c_str(), {0.5f, 0.5f}, {0, -40}, {700, 220}, false);
        const int n = k + 1;
        // The row must fit 660 units, so the spacing shrinks from n = 4 on: n = 3 gives 170, n = 4
        // gives 165, n = 6 gives 110. The scale is 0.6 of the spacing but at most 80, so it first
        // drops at n = 5, where 132 gives 79.2.
        const float spacing = std::min(170.0f, 660.0f / float(n));
        const float scale = std::min(80.0f, spacing * 0.6f);
        for (int i = 0; i < n; ++i) {
            // Centres the row on its holder: for n = 3 the chicks stand at -170, 0 and 170.
            Node* bird = menu::Ui(*holder, "Bird", {0.5f, 0}, {(float(i) - float(n - 1) / 2) * spacing, 0}, {spacing, 220});
            menu::Rig(*bird, "bird", "bird", scale);
        }
        // The order matters: index k must be the row of k + 1 chicks.
        screen.birdHolders.emplace_back(holder);
    }
}
} // namespace

FinalScreenInfinite* BuildFeedingResultPanel(Node& canvas) {
    Node* panel = menu::FullScreen(*menu::Ui(canvas, "FinalScreen", {0.5f, 0.5f}, {0, 0}, {0, 0}, false));
    panel->GetComponent<engine::UiRect>()->raycastTarget = true; // nothing under it takes taps
    auto* screen = panel->AddComponent<FinalScreenInfinite>();
    screen->backWinner = Back(*panel, "BackWinner", engine::Color::FromBytes(0xFF, 0xC9, 0x3C, 0xF5));
    screen->backLoser = Back(*panel, "BackLoser", engine::Color::FromBytes(0xB8, 0xC6, 0xD8, 0xF5));
    Node* shine = menu::Ui(*panel, "Shine", {0.5f, 0.5f}, {0, 250}, {520, 520}, false);
    menu::Rig(*shine, "shine", "feeding", 260);
    screen->shine = shine;
    screen->header = menu::Text(*menu::Ui(*panel, "Header", {0.5f, 0.5f}, {0, 480}, {700, 100}), "BEST: 0", 76);
    screen->scoreText = menu::Text(*menu::Ui(*panel, "Score", {0.5f, 0.5f}, {0, 250}, {600, 240}), "0", 210);
    BuildBirds(*panel, *screen);
    // Both restart buttons share place, size and handler and differ just in name and picture.
    screen->restartWinner = Button(*panel, "RestartWinner", "buttons/play", {0, -350}, 200, *screen,
                                   &FinalScreenInfinite::Restart);
    screen->restartLoser = Button(*panel, "RestartLoser", "buttons/retry", {0, -350}, 200, *screen,
                                  &FinalScreenInfinite::Restart);
    Button(*panel, "Home", "buttons/home", {-210, -530}, 130, *screen, &FinalScreenInfinite::Home);
    Node* skins = Button(*panel, "Skins", "buttons/skins", {0, -530}, 130, *screen, &FinalScreenInfinite::Skins);
    Node* bird = menu::Ui(*skins, "Bird", {0.5f, 0.5f}, {0, 10}, {100, 100});
    menu::Rig(*bird, "bird", "bird", 30);
    screen->birdButton = bird;
    Button(*panel, "Share", "buttons/share", {210, -530}, 130, *screen, &FinalScreenInfinite::SharePhoto);
    screen->click = menu::Sound(*panel, "click");
    screen->shineSound = menu::Sound(*panel, "shine");
    return screen;
}

} // namespace game
