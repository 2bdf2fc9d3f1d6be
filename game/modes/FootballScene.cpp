/*
 * Builds the football scene in code and wires it to the Football component. The tasks come from a
 * setup file and become nodes for the kick points and balance arcs; the pitch, bird, ball and
 * shadow are placed around one grass height; the HUD, the home button and the fade go on a canvas.
 * The Football component is created first because each builder fills in some of its references,
 * and all of them are to be in place before its Start runs, since that throws the first ball.
 */
#include "game/modes/FootballScene.h"

#include "engine/scene/Content.h"
#include "engine/scene/SceneCamera.h"
#include "engine/scene/SkeletonPlayer.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"
#include "game/level/UI.h"
#include "game/modes/BallShadow.h"
#include "game/modes/Football.h"
#include "game/modes/FootballHud.h"
#include "game/modes/FootballSetup.h"
#include "game/screens/MenuKit.h"

namespace game {
namespace {
using engine::Node;
using engine::Vec2;

constexpr float grass = -2.9f;           // the bird's feet and the resting ball's underside
constexpr engine::Vec3 birdAt{-0.35f, grass, 0};
constexpr float birdScale = 1.2f;
constexpr engine::Vec3 ballStart{1.9f, Football::bounceGround, 0}; // on the grass, to the bird's right

Node* Point(engine::World& world, Node& parent, const std::string& name, Vec2 at) {
    Node* node = world.CreateNode(name, &parent);
    node->localPosition = {at.x, at.y, 0};
    return node;
}

engine::SpriteRenderer* Sprite(Node& node, const char* atlas, const char* region, int order) {
    auto* sprite = node.AddComponent<engine::SpriteRenderer>();
    sprite->atlas = atlas;
    sprite->region = region;
    sprite->draw.sortingOrder = order;
    return sprite;
}

// The check given to the loader looks names up in the bird's rig, the same rig the bird on the
// pitch uses. If the rig could not be had, it accepts every name, so a missing rig does not make
// all animations look wrong. The lambda holds its own shared pointer, which keeps the rig alive as
// long as the check is.
void BuildTasks(engine::World& world, Node& root, Football& football) {
    const std::shared_ptr<const engine::SkeletonData> rig = engine::Content::Rig("bird");
    const AnimationCheck hasAnimation = [rig](std::string_view name) {
        return rig == nullptr || rig->FindAnimation(name) != nullptr;
    };
    const FootballSetup setup = LoadFootballSetup(FootballSetupPath(), hasAnimation);
    Node* kicks = world.CreateNode("Kicks", &root);
    for (const FootballKickSetup& k : setup.kicks) {
        Node* holder = world.CreateNode(k.name.empty() ? "Kick" : k.name, kicks);
        Football::FootballKick kick;
        // Left has to come first: Football uses the index as the side, 0 for a press on the left
        // and 1 for the right.
        kick.kickPoints = {Point(world, *holder, "Left", k.kickPoints[0]), Point(world, *holder, "Right", k.kickPoints[1])};
        kick.idleAnimationName = k.idleAnimationName;
        kick.kickAnimationNames = k.kickAnimationNames;
        kick.stake = k.stake;
        // The order of the setup is kept and matters: Football::NextMove picks entry 0 most often,
        // entry 1 less often, and starts no later entry; of the balances it uses the first.
        football.kicks.push_back(std::move(kick));
    }
    Node* balances = world.CreateNode("Balances", &root);
    for (const FootballBalanceSetup& b : setup.balances) {
        Node* holder = world.CreateNode(b.name.empty() ? "Balance" : b.name, balances);
        Football::FootballBalancer balance;
        balance.center = Point(world, *holder, "Center", b.center);
        balance.top = Point(world, *holder, "Top", b.top);
        balance.left = Point(world, *holder, "Left", b.left);
        balance.right = Point(world, *holder, "Right", b.right);
        balance.idleAnimationName = b.idleAnimationName;
        balance.playAnimationName = b.playAnimationName;
        balance.stake = b.stake;
        football.balances.push_back(std::move(balance));
    }
}

void BuildPitch(engine::World& world, Football& football) {
    Node* camera = world.CreateNode("MainCamera");
    camera->AddComponent<engine::SceneCamera>()->orthographicSize = 5;
    // The picture's pivot is its grass line, so it stays under the bird on any screen.
    Node* pitch = world.CreateNode("Pitch");
    pitch->localPosition = {0, grass, 0};
    // Sorting orders run from back to front: pitch -100, shadow 5, bird 10, ball 20.
    Sprite(*pitch, "pitch", "pitch", -100)->size = {5.8f, 10.32f};

    Node* bird = world.CreateNode("Bird");
    bird->localPosition = birdAt;
    bird->localScale = {birdScale, birdScale, 1};
    auto* body = bird->AddComponent<engine::SkeletonPlayer>();
    body->rig = "bird";
    body->sortingOrder = 10;
    football.bird = body;
    football.dropAnimationName = "fail2"; // a sorry shake of the head

    Node* ball = world.CreateNode("Ball");
    ball->localPosition = ballStart;
    auto* look = ball->AddComponent<engine::SkeletonPlayer>();
    look->rig = "ball";
    look->atlas = "football";
    look->sortingOrder = 20;
    football.ball = look;

    Node* shadow = world.CreateNode("BallShadow");
    Sprite(*shadow, "football", "ball/shadow", 5);
    auto* follow = shadow->AddComponent<BallShadow>();
    follow->ball = ball;
    follow->groundY = grass;
    // -2.5 - (-2.9) = 0.4, the height of the ball's node above the grass when it lies still.
    follow->restHeight = Football::bounceGround - grass;
}

void BuildHud(engine::World& world, Football& football) {
    Node* canvas = world.CreateNode("Canvas");
    canvas->AddComponent<engine::Canvas>()->matchWidthOrHeight = 1;
    Node* margins = world.CreateNode("UiMargins", canvas);
    margins->AddComponent<engine::UiRect>()->SetAnchors({0, 0}, {1, 1});
    canvas->AddComponent<UI>()->uiMargins = margins;

    Node* panel = world.CreateNode("Hud", margins);
    menu::FullScreen(*panel);
    // Football::Start switches the panel on through its hud reference.
    panel->SetActive(false); // shown when the mode starts
    auto* hud = panel->AddComponent<FootballHud>();
    hud->score = menu::Text(*menu::Ui(*panel, "Score", {0.5f, 1}, {0, -150}, {500, 150}), "0", 130);
    hud->bestScore = menu::Text(*menu::Ui(*panel, "Best", {0.5f, 1}, {0, -262}, {640, 70}), "", 46);
    Node* gauge = menu::Ui(*panel, "Balance", {0.5f, 1}, {0, -215}, {580, 84}, false);
    menu::Image(*gauge, "gauge/bar")->atlas = "football";
    hud->balanceHolder = gauge;
    // The marker is 76 wide and moves up to 250 either way, so it sweeps 500 + 76 = 576 and just
    // stays within the gauge's 580.
    Node* marker = menu::Ui(*gauge, "Marker", {0.5f, 0.5f}, {0, 0}, {76, 76});
    menu::Image(*marker, "gauge/marker")->atlas = "football";
    hud->balanceBall = marker->GetComponent<engine::UiRect>();
    // Under the bird's feet, below the margins' bottom edge.
    hud->hint = menu::Text(*menu::Ui(*panel, "Hint", {0.5f, 0}, {0, -50}, {700, 60}), "", 36);
    football.hud = hud;

    Node* home = menu::Ui(*margins, "Home", {0, 1}, {80, -80}, {110, 110});
    menu::Image(*home, "buttons/home");
    // The button keeps a Ref instead of the raw pointer and asks it at every press, so a press
    // does nothing but click if the mode is no longer there.
    const engine::Ref<Football> self(&football);
    const SoundRef click = menu::Sound(*home, "click");
    menu::Press(*home, [self, click] {
        PlaySound(click);
        if (Football* f = self.Get()) f->GoHome();
    });

    // A child of the canvas rather than of the margins, so it covers the whole screen and not just
    // the area inside them. It starts as opaque black, which matches the full cover that
    // Football::Start sets before fading it away.
    Node* fade = world.CreateNode("Fade", canvas);
    menu::FullScreen(*fade);
    menu::Image(*fade, nullptr, engine::Color(0, 0, 0, 1));
    football.fade = fade;
}
} // namespace

void BuildFootballScene(engine::World& world) {
    Node* root = world.CreateNode("Football");
    auto* football = root->AddComponent<Football>();
    // Tasks, pitch and HUD each fill different fields of Football; the sounds are hung on its own
    // node.
    BuildTasks(world, *root, *football);
    BuildPitch(world, *football);
    BuildHud(world, *football);
    football->kickSound = menu::Sound(*root, "kick");
    football->throwSound = menu::Sound(*root, "whoosh");
    football->dropSound = menu::Sound(*root, "fail");
    football->bounceSound = menu::Sound(*root, "pop");
}

} // namespace game
