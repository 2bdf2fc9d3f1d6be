/*
 * Plays random gestures drawn from a seeded generator and watches the game for two findings, a
 * stuck menu and negative coins. BeforeFrame runs one gesture at a time: StartGesture pushes the
 * press and sets how many frames it lasts, later calls count it down and push the release, and a
 * random idle wait follows. AfterFrame works out the current place every eighth frame, and the
 * scene and screen it stores also tell StartGesture when to try Escape more often. The first
 * failure is kept and goes into Report.
 */
#include "app/Monkey.h"

#include <sstream>
#include <vector>

#include "app/StateSnapshot.h"
#include "engine/core/Input.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventRouter.h"
#include "engine/ui/UiRect.h"
#include "game/frame/MainManager.h"

namespace app {
namespace {
using engine::KeyCode;
using engine::Vec2;

// A node counts as inside itself, so a hit on the button's own node passes as well as one on a
// label below it; a null node gives false.
bool IsInside(const engine::Node* node, const engine::Node* ancestor) {
    for (; node != nullptr; node = node->GetParent()) {
        if (node == ancestor) return true;
    }
    return false;
}

// Inside a level or a mode the monkey may keep playing as long as it likes.
bool MayStayPut(const std::string& scene, const std::string& screen) {
    return scene != "Scene1" || screen == "hud" || screen == "";
}
} // namespace

// Gathers the buttons of the active and the persistent scene, keeps those whose centre really gets
// the hit, so that covered ones drop out, and picks one evenly; at is written only on success.
bool Monkey::PickButton(engine::World& world, Vec2& at) {
    const engine::Scene* active = world.GetActiveScene();
    engine::EventRouter* router = engine::EventRouter::Find(world);
    if (active == nullptr || router == nullptr) return false;
    std::vector<engine::Button*> buttons; // the managers' panels live in the persistent scene
    for (const engine::Scene* s : {active, &static_cast<const engine::Scene&>(world.GetPersistentScene())}) {
        for (const auto& root : s->GetRoots()) root->GetComponentsInChildren(buttons);
    }
    std::vector<Vec2> hittable;
    for (engine::Button* button : buttons) {
        if (!button->IsActiveAndEnabled()) continue;
        const engine::UiRect* rect = button->GetNode()->GetComponent<engine::UiRect>();
        const engine::Canvas* canvas = rect != nullptr ? rect->GetCanvas() : nullptr;
        if (canvas == nullptr) continue;
        const auto corners = rect->GetCanvasCorners();
        const Vec2 centre = canvas->CanvasToScreen((corners[0] + corners[2]) * 0.5f);
        const engine::UiRect* hit = router->Raycast(centre);
        if (hit != nullptr && IsInside(hit->GetNode(), button->GetNode())) hittable.push_back(centre);
    }
    if (hittable.empty()) return false;
    at = hittable[size_t(Below(int(hittable.size())))] + Vec2{Uniform(-6, 6), Uniform(-6, 6)};
    return true;
}

Vec2 Monkey::RandomPoint(float x0, float y0, float x1, float y1) {
    const float w = float(engine::Input::ScreenWidth()), h = float(engine::Input::ScreenHeight());
    return {Uniform(x0 * w, x1 * w), Uniform(y0 * h, y1 * h)};
}

void Monkey::StartGesture(engine::World& world) {
    engine::Input& input = world.GetInput();
    ++gestures;
    // A menu held for a while: try the way back more often, as a lost player would; a screen
    // that still will not let go within the minute is stuck.
    const bool restless = frame - lastChange > stuckFrames / 3 && !MayStayPut(scene, screen);
    // stuckFrames / 3 is 1200 frames, 20 seconds at 60 a second: from then on one gesture in three
    // is Escape, before the usual roll.
    if (restless && Below(3) == 0) {
        key = int(KeyCode::Escape);
        input.PushKeyDown(KeyCode::Escape);
        gesture = Gesture::Key;
        framesLeft = 1;
        return;
    }
    const int roll = Below(100);
    if (roll < 12) { // keys: pecks mostly, now and then back, arrows and the screenshot key
        const KeyCode keys[] = {KeyCode::Space, KeyCode::Space, KeyCode::Space, KeyCode::Left,
                                KeyCode::Right, KeyCode::Escape, KeyCode::C};
        key = int(keys[Below(int(std::size(keys)))]);
        // C stays C one time in four, so it comes up in 1 of 28 key gestures and Space in 15 of
        // 28.
        if (KeyCode(key) == KeyCode::C && Below(4) != 0) key = int(KeyCode::Space); // files are slow
        input.PushKeyDown(KeyCode(key));
        gesture = Gesture::Key;
        framesLeft = 1 + Below(3);
        return;
    }
    // Rolls 12 to 59 try a button; when none can be hit they fall through to the play field along
    // with rolls 60 to 84, while 85 to 99 take the whole screen.
    const bool onButton = roll < 60 && PickButton(world, position);
    if (!onButton) position = roll < 85 ? RandomPoint(0.05f, 0.25f, 0.95f, 0.95f) : RandomPoint(0, 0, 1, 1);
    input.PushPointerDown(position);
    const int kind = Below(10);
    if (onButton || kind < 6) {
        gesture = Gesture::Tap;
        framesLeft = 1;
    } else if (kind < 8) {
        gesture = Gesture::Hold;
        framesLeft = 10 + Below(90);
    } else { // a drag, mostly up and down as the lists scroll
        gesture = Gesture::Drag;
        framesLeft = 5 + Below(40);
        velocity = {Uniform(-4, 4), Uniform(-60, 60)};
    }
}

void Monkey::BeforeFrame(engine::World& world) {
    engine::Input& input = world.GetInput();
    if (gesture == Gesture::None) {
        // Tested before it is lowered: a wait of 3 skips three calls and the fourth starts a
        // gesture.
        if (idleFrames-- > 0) return;
        StartGesture(world);
        return;
    }
    // A tap with framesLeft 1 is released on the next call; a drag with 5 moves four times and
    // lets go on the fifth.
    if (--framesLeft > 0) {
        if (gesture == Gesture::Drag) {
            position = position + velocity;
            input.PushPointerMove(position);
        }
        return;
    }
    if (gesture == Gesture::Key) input.PushKeyUp(KeyCode(key));
    else input.PushPointerUp(position);
    gesture = Gesture::None;
    idleFrames = Below(3) == 0 ? Below(120) : Below(12);
}

void Monkey::AfterFrame(engine::World& world) {
    ++frame;
    if (game::MainManager* main = game::MainManager::GetInstance()) {
        lowestCoins = std::min(lowestCoins, main->GetCoins());
        if (failure.empty() && main->GetCoins() < 0) {
            failure = "coins fell to " + std::to_string(main->GetCoins()) + " at frame " + std::to_string(frame);
        }
    }
    // Where the game is, looked at a few times a second: the look walks every panel.
    if (frame % 8 != 1) return;
    const engine::Scene* active = world.GetActiveScene();
    scene = active != nullptr ? active->GetName() : "";
    screen = scene == "Scene1" ? CurrentScreenName() : "";
    const std::string overlay = CurrentOverlayName();
    std::string now = screen.empty() ? scene : scene + "/" + screen;
    if (!overlay.empty()) now += " (" + overlay + ")";
    // The overlay is part of the name, so opening or closing one restarts the stuck clock.
    if (now != place) {
        place = now;
        lastChange = frame;
        visited.insert(now);
    }
    // Looks come 8 frames apart, so the difference grows in eights: 3600 is not yet over the
    // limit, 3608 is the first that is.
    if (failure.empty() && !MayStayPut(scene, screen) && frame - lastChange > stuckFrames) {
        failure = "stuck on " + now + " since frame " + std::to_string(lastChange);
    }
}

std::string Monkey::Report() const {
    std::ostringstream out;
    out << "monkey: " << frame << " frames, " << gestures << " gestures, " << quits << " quits answered, lowest coins "
        << lowestCoins << "\nmonkey: visited";
    for (const std::string& v : visited) out << " " << v;
    out << "\nmonkey: " << (failure.empty() ? "no finding" : "FINDING: " + failure) << "\n";
    return out.str();
}

} // namespace app
