#include "game/screens/LevelScreen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/scene/TextRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"
#include "game/level/Gameplay.h"
#include "game/level/Parts.h"
#include "game/level/ScalingButton.h"
#include "game/screens/LevelIcon.h"
#include "game/services/AdsManager.h"
#include "game/screens/BackKey.h"

namespace game {
namespace {
using engine::Node;
using engine::Vec2;

constexpr int32_t blockCount = levelsCount / LevelScreen::blockSize;

// A node hung from the top centre of its parent.
Node* TopNode(Node& parent, const char* name, Vec2 position, Vec2 size) {
    Node* node = engine::World::Current().CreateNode(name, &parent);
    auto* rect = node->AddComponent<engine::UiRect>();
    rect->SetAnchors({0.5f, 1}, {0.5f, 1});
    rect->pivot = {0.5f, 1};
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return node;
}

engine::UiRect* RectOf(const engine::Ref<Node>& node) {
    return node ? node->GetComponent<engine::UiRect>() : nullptr;
}

void BuildHeader(Node& content, LevelScreen& screen, int32_t b) {
    Node* top = TopNode(content, "Top", {0, -LevelScreen::blockHeight * float(b)}, {750, LevelScreen::headerHeight});
    top->AddComponent<engine::UiImage>()->color = engine::Color::FromBytes(0xF2, 0xA2, 0x3A);
    Node* caption = engine::World::Current().CreateNode("Caption", top);
    caption->AddComponent<engine::UiRect>()->SetAnchors({0, 0}, {1, 1});
    caption->GetComponent<engine::UiRect>()->sizeDelta = {0, 0};
    auto* text = caption->AddComponent<engine::TextRenderer>();
    text->text = "LEVELS " + std::to_string(b * LevelScreen::blockSize + 1) + "-" +
                 std::to_string((b + 1) * LevelScreen::blockSize);
    text->size = 64;
    text->effect = engine::TextEffect::Outline;
    text->effectColor = engine::Color::FromBytes(0x3A, 0x2A, 0x1A);
    screen.tops.push_back(top);
}
} // namespace

LevelScreen* LevelScreen::Build(Node& panel, Gameplay& gameplay) {
    engine::World& world = engine::World::Current();
    auto* area = panel.AddComponent<engine::UiRect>();
    area->SetAnchors({0, 0}, {1, 1});
    area->sizeDelta = {0, 0};
    area->raycastTarget = true; // the list covers the level scene and takes its taps
    panel.AddComponent<engine::UiImage>()->color = engine::Color::FromBytes(0x7C, 0xC6, 0xE8);
    auto* screen = panel.AddComponent<LevelScreen>();
    screen->gameplay = &gameplay;
    Node* content = TopNode(panel, "Levels", {0, 0}, {750, blockHeight * float(blockCount)});
    screen->levelHolder = content;
    for (int32_t i = 0; i < levelsCount; ++i) {
        const int32_t b = i / blockSize, k = i % blockSize;
        const Vec2 at{(float(k % 4) - 1.5f) * columnWidth,
                      -blockHeight * float(b) - headerHeight - rowHeight * (0.5f + float(k / 4))};
        Node* slot = TopNode(*content, "Slot", at, {150, 150});
        slot->GetComponent<engine::UiRect>()->pivot = {0.5f, 0.5f};
        screen->iconHolders.push_back(slot);
    }
    // Headers after the icons, so a stuck header covers the rows that slide under it.
    for (int32_t b = 0; b < blockCount; ++b) BuildHeader(*content, *screen, b);
    screen->maxScroll = blockHeight * float(blockCount) - 1334;

    Node* back = world.CreateNode("Back", &panel);
    auto* rect = back->AddComponent<engine::UiRect>();
    rect->SetAnchors({0, 0}, {0, 0});
    rect->anchoredPosition = {90, 90};
    rect->sizeDelta = {120, 120};
    rect->raycastTarget = true;
    auto* image = back->AddComponent<engine::UiImage>();
    image->atlas = "ui";
    image->region = "buttons/home";
    image->preserveAspect = true;
    const engine::Ref<LevelScreen> self(screen);
    back->AddComponent<engine::Button>()->onClick = [self] {
        if (LevelScreen* s = self.Get()) s->CloseLevels();
    };
    back->AddComponent<ScalingButton>();
    return screen;
}

float LevelScreen::ScrollFor(int32_t n) const {
    const int32_t b = n / blockSize, row = (n % blockSize) / 4;
    // The row in the upper half of the screen, below its header.
    const float rowTop = blockHeight * float(b) + (row == 0 ? 0 : headerHeight + rowHeight * float(row) - 300);
    return std::clamp(rowTop, minScroll, maxScroll);
}

void LevelScreen::BuildIcons() {
    built = true;
    blocksAmount = blockCount;
    const Gameplay* g = gameplay.Get();
    if (g == nullptr) return;
    const int32_t c = g->GetLevelNumber(), u = g->GetLastLevelUnlocked();
    const engine::Ref<LevelScreen> self(this);
    for (size_t i = 0; i < iconHolders.size(); ++i) {
        Node* slot = iconHolders[i].Get();
        if (slot == nullptr) continue;
        const auto n = int32_t(i);
        LevelIcon* icon = LevelIcon::Build(*slot);
        icon->Init(n == c, n == u + 1, n > u + 1, g->GetLevelFruitType(n), g->DoesLevelHasFog(n), n,
                   g->GetStarsOnLevel(n));
        icons.push_back(icon);
        slot->GetComponent<engine::UiRect>()->raycastTarget = true;
        slot->AddComponent<engine::Button>()->onClick = [self, n] {
            if (LevelScreen* s = self.Get()) s->OnLevelClicked(n);
        };
    }
    for (int32_t b = 0; b < int32_t(tops.size()); ++b) {
        auto* image = tops[size_t(b)] ? tops[size_t(b)]->GetComponent<engine::UiImage>() : nullptr;
        if (image != nullptr && u < blockSize * b) image->color = colorTopLocked;
    }
}

void LevelScreen::OnEnable() {
    if (!built) BuildIcons();
    currentSkinsSpeed = 0;
    isPointerDown = false;
    const Gameplay* g = gameplay.Get();
    currentSkinsPosition = {0, g != nullptr ? ScrollFor(g->GetLevelNumber()) : minScroll};
    if (engine::UiRect* rect = RectOf(levelHolder)) rect->anchoredPosition = currentSkinsPosition;
    StickHeaders();
}

Vec2 LevelScreen::PointerOnCanvas() const {
    const engine::Canvas* canvas = engine::Canvas::Of(Owner());
    const Vec2 p = engine::Input::GetPointerPosition();
    return canvas != nullptr ? canvas->ScreenToCanvas(p) : p;
}

void LevelScreen::OnPointerDown() {
    isPointerDown = true;
    isPointerMoved = false;
    previousPointerPosition = PointerOnCanvas();
}

void LevelScreen::OnPointerUp() { isPointerDown = false; }

void LevelScreen::Update() {
    const float dt = engine::Time::UnscaledDeltaTime();
    if (engine::Input::GetPointerDown()) OnPointerDown();
    // A release ends the press before this frame's reading, so a fling keeps its last speed.
    if (engine::Input::GetPointerUp()) OnPointerUp();
    if (isPointerDown && dt > 0) {
        const Vec2 p = PointerOnCanvas();
        const float dy = p.y - previousPointerPosition.y;
        currentSkinsSpeed = dy / dt;
        if (dy > 0) isPointerMoved = true; // only an upward pull counts as a drag
        previousPointerPosition = p;
    }
    Scroll(dt);
    StickHeaders();
    const Gameplay* g = gameplay.Get();
    // Play() fades straight into the level: the list leaves with that fade.
    if (g != nullptr && IsShown(g->hud)) Owner().SetActive(false);
    else if (BackPressed()) CloseLevels();
}

void LevelScreen::Scroll(float dt) {
    float& p = currentSkinsPosition.y;
    p += currentSkinsSpeed * dt;
    if (p > maxScroll) {
        p = maxScroll;
        currentSkinsSpeed = 0;
    } else if (p < minScroll) {
        p = minScroll;
        currentSkinsSpeed = 0;
    }
    const float d = deceleration * dt;
    if (std::fabs(currentSkinsSpeed) < d) currentSkinsSpeed = 0;
    else currentSkinsSpeed -= std::copysign(d, currentSkinsSpeed);
    currentSkinsPosition.x = 0;
    if (engine::UiRect* rect = RectOf(levelHolder)) rect->anchoredPosition = currentSkinsPosition;
}

void LevelScreen::StickHeaders() {
    const float p = currentSkinsPosition.y;
    const float travel = blockHeight - headerHeight; // the next header then pushes it on
    for (size_t b = 0; b < tops.size(); ++b) {
        engine::UiRect* rect = RectOf(tops[b]);
        if (rect == nullptr) continue;
        const float start = blockHeight * float(b);
        rect->anchoredPosition.y = -std::clamp(p, start, start + travel);
    }
}

void LevelScreen::OnLevelClicked(int32_t n) {
    Gameplay* g = gameplay.Get();
    if (isPointerMoved || g == nullptr || g->IsFading()) return;
    const int32_t u = g->GetLastLevelUnlocked();
    if (n <= u) {
        PlaySound(click);
        g->SetLevelNumber(n);
        g->Play();
        return;
    }
    AdsManager* ads = AdsManager::GetInstance();
    if (n == u + 1 && ads != nullptr && ads->isVideoReady) {
        currentLevelSelected = n;
        const engine::Ref<LevelScreen> self(this);
        ads->ShowVideo([self](bool success) {
            if (LevelScreen* s = self.Get()) s->VideoCallback(success);
        });
    }
}

void LevelScreen::VideoCallback(bool success) {
    Gameplay* g = gameplay.Get();
    if (!success || g == nullptr) return;
    g->UnlockLevel(currentLevelSelected);
    g->SetLevelNumber(currentLevelSelected);
    g->Play();
}

void LevelScreen::CloseLevels() {
    PlaySound(click);
    if (Gameplay* g = gameplay.Get()) g->CloseLevels();
}

} // namespace game
