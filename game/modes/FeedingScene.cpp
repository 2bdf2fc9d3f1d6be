/*
 * Builds the whole feeding mode in code: templates for the seed, the worm and the chick, then the
 * world, the canvas and the photo panel. The builders share one Feeding component, created before
 * them, and store in it the nodes and sounds it works with. World positions come from the
 * constants at the top, so the platform lines, the border and the camera must be changed together.
 * Sorting orders form one scale across the world builders, from the backgrounds at -100 to the
 * confetti at 45.
 */
#include "game/modes/FeedingScene.h"

#include <algorithm>
#include <string>

#include "engine/core/Input.h"
#include "engine/physics2d/Collider.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/ParticlePlayer.h"
#include "engine/scene/SceneCamera.h"
#include "engine/scene/ShapeRenderer.h"
#include "engine/scene/SkeletonPlayer.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"
#include "game/fruits/KindParts.h"
#include "game/level/BackgroundSwitcher.h"
#include "game/level/LevelScene.h"
#include "game/level/MoneyBar.h"
#include "game/level/SmallBehaviours.h"
#include "game/level/UI.h"
#include "game/modes/Border.h"
#include "game/modes/Chick.h"
#include "game/modes/ChickHelper.h"
#include "game/modes/Feeding.h"
#include "game/modes/FeedingBullet.h"
#include "game/modes/FeedingHud.h"
#include "game/modes/FeedingResultPanel.h"
#include "game/modes/FinalScreenInfinite.h"
#include "game/screens/MenuKit.h"
#include "game/services/PhotoLab.h"

namespace game {
namespace {
using engine::Node;
using engine::Vec2;

// The play area in world units, for a 9:16 view of 10 units' height: platforms stand on four
// lines around the cannon, the border runs just inside the screen's edges.
constexpr float sideX = 2.25f, sideHalf = 2.9f;        // the left and right lines
// The side lines are 5.8 long, the top and bottom ones 3.4. They stop short of each other, so no
// two lines meet at a corner.
constexpr float topY = 3.35f, bottomY = -3.55f, endX = 1.7f; // the top and bottom lines
// A 9:16 view reaches 2.8125 to each side and 5 up and down, so the whole border stays in sight.
constexpr float borderX = 2.72f, borderTop = 3.95f, borderBottom = -4.35f;
constexpr float chickScale = 0.38f;

using kind::Child;
using kind::Sprite;

engine::ParticlePlayer* Crumbs(Node& node, const char* region, engine::Color color) {
    // The level's burst, a little finer and drawn over the platforms.
    engine::ParticlePlayer* particles = kind::Burst(node, region, 10, color, 3, 0.12f);
    particles->emitter.size = {0.06f, 0.12f};
    particles->draw.sortingOrder = 30;
    return particles;
}

// One builder serves both templates: a worm differs from a seed in its flag, picture and crumbs,
// but not in its body or collider.
void BuildBullet(Node& root, bool worm) {
    root.tag = "Bullet";
    auto* body = root.AddComponent<engine::Rigidbody2D>();
    // Straight along the barrel: the barrel is the aim, so the seed must go where it points.
    body->gravityScale = 0;
    root.AddComponent<engine::CircleCollider>()->radius = 0.17f;
    auto* bullet = root.AddComponent<FeedingBullet>();
    bullet->isWorm = worm;
    // This entry has no picture but must come first: GlowIndex returns 0 for no combo, and
    // SetComboLevel compares that with the index in this list.
    bullet->combos.emplace_back(Child(root, "Glow0", false));
    for (int i = 1; i <= 3; ++i) {
        const std::string region = "glow/" + std::to_string(i);
        Node* glow = Child(root, ("Glow" + std::to_string(i)).c_str(), false);
        // Each step is larger: 0.74, 0.88, 1.02. Order 18 keeps the glow behind the bullet's own
        // picture at 20.
        const float size = 0.6f + 0.14f * float(i);
        Sprite(*glow, "feeding", region.c_str(), {size, size}, 18);
        glow->AddComponent<DoNotRotate>();
        bullet->combos.emplace_back(glow);
    }
    Node* look = Child(root, "Look");
    if (worm) {
        Sprite(*look, "feeding", "worm", {0.46f, 0.46f}, 20);
    } else {
        Sprite(*look, "level", "seeds/good", {0.4f, 0.4f}, 20);
    }
    bullet->particles = Crumbs(*Child(root, "Crumbs"), worm ? "fx/puff" : "fx/debris_corn",
                               worm ? engine::Color(0.95f, 0.6f, 0.7f) : engine::Color::White());
}

void BuildChick(Node& root) {
    auto* chick = root.AddComponent<Chick>();
    // The platform's box: the plank and the chick on it, which is what a seed must touch.
    auto* box = root.AddComponent<engine::BoxCollider>();
    // With the offset, the box reaches from 0.08 below the root to 0.92 above it.
    box->size = {1, 1.0f};
    box->offset = {0, 0.42f};
    chick->platformCollider = box;
    Node* platform = Child(root, "Platform");
    auto* plank = Sprite(*platform, "feeding", "platform", {1, 0.3f}, 8);
    plank->color = engine::Color(0.82f, 0.8f, 0.86f, 1); // grey while hungry, full colour once fed
    chick->platformSprite = plank;
    Node* bodyNode = Child(root, "Body");
    bodyNode->localPosition = {0, 0.1f, 0};
    bodyNode->localScale = {chickScale, chickScale, 1};
    auto* skeleton = bodyNode->AddComponent<engine::SkeletonPlayer>();
    skeleton->rig = "bird";
    skeleton->sortingOrder = 10;
    chick->body = skeleton;
    Node* dummy = Child(*bodyNode, "Dummy");
    // Local to the scaled body: 2 * 0.38 + 0.1 puts it 0.86 above the root.
    dummy->localPosition = {0, 2, 0};
    chick->dummy = dummy;
    chick->leftDummy = Child(root, "LeftDummy");
    chick->rightDummy = Child(root, "RightDummy");
    Node* bottom = Child(root, "BottomDummy");
    bottom->localPosition = {0, -1.8f, 0};
    chick->bottomDummy = bottom;
    // A second, larger box around the platform's own: 1.3 to each side, from 0.2 below the root to
    // 2.2 above. It has its own node, so ChickHelper sits beside this collider and not beside the
    // chick's platformCollider.
    Node* zone = Child(root, "Zone");
    auto* wide = zone->AddComponent<engine::BoxCollider>();
    wide->size = {2.6f, 2.4f};
    wide->offset = {0, 1.0f};
    zone->AddComponent<ChickHelper>()->chick = chick;
    for (const char* clip : {"eat1", "eat2", "eat3"}) chick->eatSounds.push_back(menu::Sound(root, clip));
}

Node* Point(Node& parent, const char* name, Vec2 at) {
    Node* node = Child(parent, name);
    node->localPosition = at;
    return node;
}

// The lines go round the cannon counterclockwise: bottom, right, top, left. The bottom one runs
// left to right, so a quarter turn left points up, towards the middle.
void BuildSegments(engine::World& world, Feeding& feeding) {
    Node* lines = world.CreateNode("Segments");
    // Each runs so that a chick's up (its line turned a quarter left) faces the cannon.
    const struct {
        Vec2 from, to;
    } ends[4] = {{{-endX, bottomY}, {endX, bottomY}},
                 {{sideX, -sideHalf}, {sideX, sideHalf}},
                 {{endX, topY}, {-endX, topY}},
                 {{-sideX, sideHalf}, {-sideX, -sideHalf}}};
    for (const auto& e : ends) {
        feeding.segments.emplace_back(Point(*lines, "Start", e.from), Point(*lines, "End", e.to));
    }
}

void BuildCannon(engine::World& world, Feeding& feeding) {
    Node* stand = world.CreateNode("CannonStand");
    Sprite(*stand, "feeding", "cannon/base", {1.15f, 1.15f}, 4);
    // The stand is a node of its own, so turning this holder moves the barrel, the muzzle and the
    // cap but leaves the base still.
    Node* holder = world.CreateNode("Cannon");
    feeding.canonHolder = holder;
    Node* look = Child(*holder, "Look");
    look->localScale = {1.3f, 1.3f, 1};
    auto* barrel = look->AddComponent<engine::SkeletonPlayer>();
    barrel->rig = "cannon";
    barrel->atlas = "feeding";
    // Between the bullet's picture at 20 and the cap at 24, so the barrel hides the part of a
    // loaded seed that lies inside it.
    barrel->sortingOrder = 22;
    barrel->startAnimation = "idle";
    feeding.cannonLook = look;
    Node* muzzle = Point(*holder, "StartPoint", {1.12f, 0}); // the loaded seed peeks out of the muzzle
    feeding.startPoint = muzzle;
    Node* cap = Child(*holder, "Cap");
    Sprite(*cap, "feeding", "cannon/cap", {0.62f, 0.62f}, 24)->color = engine::Color::White();
}

void BuildBorder(engine::World& world, Feeding& feeding) {
    // One corner list serves the collider, the fence and the red frame, so what is seen matches
    // what is hit. Closed joins the last corner to the first.
    const std::vector<Vec2> corners = {
        {-borderX, borderBottom}, {borderX, borderBottom}, {borderX, borderTop}, {-borderX, borderTop}};
    Node* border = world.CreateNode("Border");
    auto* edge = border->AddComponent<engine::EdgeCollider>();
    edge->points = corners;
    edge->closed = true;
    border->AddComponent<Border>();
    // The fence of the play area, always there; the red frame lights up when a seed gets out.
    auto* fence = border->AddComponent<engine::LineRenderer>();
    fence->points = corners;
    fence->closed = true;
    fence->roundJoins = true;
    fence->width = 0.07f;
    fence->color = engine::Color(1, 1, 1, 0.45f);
    fence->draw.sortingOrder = 2;
    Node* red = Child(*border, "RedBorder", false);
    auto* frame = red->AddComponent<engine::LineRenderer>();
    frame->points = corners;
    frame->closed = true;
    frame->roundJoins = true;
    frame->width = 0.16f;
    frame->color = engine::Color::FromBytes(0xF0, 0x45, 0x3A);
    frame->draw.sortingOrder = 40;
    feeding.redBorder = red;
}

void BuildWorld(engine::World& world, Feeding& feeding) {
    Node* cameraNode = world.CreateNode("MainCamera");
    auto* camera = cameraNode->AddComponent<engine::SceneCamera>();
    // Taller phones see more above and below; the play area keeps its width.
    const float w = float(std::max(1, engine::Input::ScreenWidth()));
    // The size is half the view's height. At 1080x1920 it is 5; at 1080x2400 the ratio 2.222 /
    // 1.778 gives 6.25, and the half width stays 2.8125. Wider screens keep 5 and see more at the
    // sides. The width is held at 1 or more to avoid dividing by zero.
    camera->orthographicSize = std::max(5.0f, 5.0f * (float(engine::Input::ScreenHeight()) / w) / (16.0f / 9.0f));
    Node* background = world.CreateNode("Background");
    auto* switcher = background->AddComponent<BackgroundSwitcher>();
    for (const char* region : {"feeding_farm", "feeding_nest"}) {
        Node* picture = Child(*background, region, false);
        // A little larger than the 5.625 by 10 units of a 9:16 view, so no bare edge shows there.
        Sprite(*picture, BackgroundAtlas(region).c_str(), region, {5.7f, 10.1f}, -100);
        picture->AddComponent<FillScaler>();
        switcher->feedingBackgrounds.emplace_back(picture);
    }
    BuildSegments(world, feeding);
    BuildCannon(world, feeding);
    BuildBorder(world, feeding);
    Node* konfeti = world.CreateNode("Konfeti");
    konfeti->localPosition = {0, 5.3f, 0};
    const engine::Color white = engine::Color::White(); // the confetti pictures bring their own colours
    const char* shapes[] = {"confetti/rect", "confetti/star", "confetti/circle", "confetti/curl", "confetti/diamond",
                            "confetti/triangle"};
    for (int i = 0; i < 6; ++i) {
        auto* p = Child(*konfeti, "Burst")->AddComponent<engine::ParticlePlayer>();
        p->atlas = "ui";
        p->region = shapes[i];
        engine::ParticleEmitter& e = p->emitter;
        e.loop = false;
        e.duration = 1.2f;
        e.rate = 0;
        // 12 pieces at once and 7 more after 0.25 s, together just what maxParticles allows; raise
        // both or pieces go missing.
        e.bursts = {{0, 12}, {0.25f, 7}};
        e.maxParticles = 19;
        e.lifetime = {1.6f, 2.4f};
        e.speed = {1, 4};
        e.direction = -90;
        e.coneAngle = 150;
        e.gravity = {0, -3};
        e.size = {0.12f, 0.22f};
        e.shape = engine::EmitterShape::Circle;
        e.radius = 2.6f;
        e.rotationSpeed = {-360, 360};
        // A piece stays opaque for 80% of its life and then fades: one that lives 2 s fades over
        // its last 0.4 s.
        e.colorOverLife = {{0, white}, {0.8f, white}, {1, white.WithAlpha(0)}};
        // Each burst gets its own seed, 7 to 12, so the six do not move alike.
        e.seed = uint32_t(7 + i);
        p->draw.sortingOrder = 45;
        if (i == 0) feeding.konfeti = p;
    }
}

Node* BuildCanvas(engine::World& world) {
    Node* canvas = world.CreateNode("Canvas");
    canvas->AddComponent<engine::Canvas>()->matchWidthOrHeight = 1;
    Node* margins = world.CreateNode("UiMargins", canvas);
    margins->AddComponent<engine::UiRect>()->SetAnchors({0, 0}, {1, 1});
    canvas->AddComponent<UI>()->uiMargins = margins;
    return canvas;
}

void BuildCoins(Node& canvas) {
    Node* bar = menu::Ui(canvas, "MoneyBar", {1, 1}, {-125, -75}, {210, 70});
    auto* money = bar->AddComponent<MoneyBar>();
    menu::Image(*menu::Ui(*bar, "Back", {0.5f, 0.5f}, {0, 0}, {210, 70}), "coinbar");
    menu::Image(*menu::Ui(*bar, "Coin", {0, 0.5f}, {35, 0}, {56, 56}), "coin");
    money->coins = menu::Text(*menu::Ui(*bar, "Coins", {0.5f, 0.5f}, {25, 0}, {140, 60}), "0", 40);
    money->animator = bar->AddComponent<StateAnimator>();
    // Same anchor, place and size as the coin picture, so the flourish plays right over it.
    Node* flourish = menu::Ui(*bar, "Flourish", {0, 0.5f}, {35, 0}, {56, 56});
    menu::Rig(*flourish, "coinbar", "ui", 60);
    money->flourish = flourish;
}

FeedingHud* BuildHud(Node& canvas) {
    Node* fire = menu::FullScreen(*menu::Ui(canvas, "Hud", {0.5f, 0.5f}, {0, 0}, {0, 0}));
    fire->GetComponent<engine::UiRect>()->raycastTarget = true;
    auto* hud = fire->AddComponent<FeedingHud>();
    Node* score = menu::Ui(*fire, "Score", {0.5f, 1}, {0, -90}, {400, 120});
    // The text must match the HUD's starting currentScore of 0, because Update rewrites it just
    // when the score differs.
    hud->scoreText = menu::Text(*score, "0", 96);
    hud->scoreAnimator = score->AddComponent<StateAnimator>();
    // LabelPop scales the node it sits on, so it goes on the label itself and watches the same
    // animator that FeedingHud plays.
    score->AddComponent<LabelPop>()->animator = hud->scoreAnimator;
    // Built hidden because currentComboLevel starts at 0: a first Combo(0) returns early and would
    // not hide the label.
    Node* combo = menu::Ui(*fire, "Combo", {0.5f, 1}, {0, -175}, {400, 60}, false);
    auto* comboText = menu::Text(*combo, "COMBO 0", 44);
    comboText->color = engine::Color::FromBytes(0xFF, 0xD2, 0x3F);
    hud->combo = comboText;
    hud->comboAnimator = combo->AddComponent<StateAnimator>();
    combo->AddComponent<LabelPop>()->animator = hud->comboAnimator;
    return hud;
}
} // namespace

void RegisterFeedingTemplates(engine::World& world) {
    world.RegisterTemplate("FeedingSeed", [](Node& root) { BuildBullet(root, false); });
    world.RegisterTemplate("FeedingWorm", [](Node& root) { BuildBullet(root, true); });
    world.RegisterTemplate("Chick", BuildChick);
}

// Platform widths are capped at sideHalf / 2 = 1.45; LoadFeedingWaves leaves out a wave that has a
// wider one.
void BuildFeedingScene(engine::World& world) {
    RegisterFeedingTemplates(world);
    Node* root = world.CreateNode("Feeding");
    auto* feeding = root->AddComponent<Feeding>();
    // The narrowest slot is half a side line: a platform must leave room on both of its sides.
    feeding->levels = LoadFeedingWaves(FeedingWavesPath(), sideHalf / 2);
    feeding->shootSound = menu::Sound(*root, "pop");
    feeding->fireworks = menu::Sound(*root, "fireworks");
    feeding->overSound = menu::Sound(*root, "fail");
    BuildWorld(world, *feeding);
    Node* canvas = BuildCanvas(world);
    // The order on the canvas matters: the result panel comes after the HUD so that it takes the
    // taps instead of the fire area, and the fade comes last to cover them all.
    feeding->hud = BuildHud(*canvas);
    BuildCoins(*canvas);
    feeding->finalScreen = BuildFeedingResultPanel(*canvas);
    Node* fade = menu::FullScreen(*menu::Ui(*canvas, "Fade", {0.5f, 0.5f}, {0, 0}, {0, 0}));
    menu::Cover(*fade, 1);
    feeding->fade = fade;
    // ShareFeedingResult looks for this panel under the active scene's roots; without it, sharing
    // ends in a logged error.
    BuildPhotoLab(world);
}

} // namespace game
