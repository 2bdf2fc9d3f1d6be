#include "game/screens/FinalScreen.h"

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/core/task/Wait.h"
#include "engine/scene/Content.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRect.h"
#include "game/frame/GameStore.h"
#include "game/level/Gameplay.h"
#include "game/level/Parts.h"
#include "game/level/ScalingButton.h"
#include "game/screens/DialogLayer.h"
#include "game/screens/MenuKit.h"
#include "game/screens/SkinManager.h"
#include "game/services/AdsManager.h"
#include "game/services/RatePrompt.h"
#include "game/services/StorePage.h"
#include "game/screens/BackKey.h"

namespace game {
namespace {
using engine::Node;
using engine::Vec2;

constexpr int32_t lastLevel = levelsCount - 1;

Node* Part(Node& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size) {
    Node* node = engine::World::Current().CreateNode(name, &parent);
    auto* rect = node->AddComponent<engine::UiRect>();
    rect->SetAnchors(anchor, anchor);
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return node;
}

Node* Back(Node& parent, const char* name, engine::Color color) {
    Node* node = engine::World::Current().CreateNode(name, &parent);
    auto* rect = node->AddComponent<engine::UiRect>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->sizeDelta = {0, 0};
    node->AddComponent<engine::UiImage>()->color = color;
    return node;
}

engine::TextRenderer* Caption(Node& parent, const char* name, float y, float size, const char* text) {
    Node* node = Part(parent, name, {0.5f, 1}, {0, y}, {700, size * 1.4f});
    auto* label = node->AddComponent<engine::TextRenderer>();
    label->text = text;
    label->size = size;
    label->effect = engine::TextEffect::Outline;
    label->effectColor = engine::Color::FromBytes(0x3A, 0x2A, 0x1A);
    return label;
}

Node* Skeleton(Node& parent, const char* name, const char* rig, const char* atlas, float scale, Vec2 position,
               Vec2 size) {
    Node* node = Part(parent, name, {0.5f, 0.5f}, position, size);
    std::error_code ec;
    if (std::filesystem::exists(engine::Content::Path(std::string("rigs/") + rig + ".json"), ec)) {
        auto* skeleton = node->AddComponent<engine::SkeletonPlayer>();
        skeleton->rig = rig;
        skeleton->atlas = atlas;
        skeleton->canvasScale = scale;
        skeleton->unscaledTime = true;
    }
    return node;
}

Node* ButtonOn(Node& parent, const char* name, const char* region, Vec2 position, float size,
               std::function<void()> action) {
    Node* node = Part(parent, name, {0.5f, 0}, position, {size, size});
    node->GetComponent<engine::UiRect>()->raycastTarget = true;
    auto* image = node->AddComponent<engine::UiImage>();
    image->atlas = "ui";
    image->region = region;
    image->preserveAspect = true;
    node->AddComponent<engine::Button>()->onClick = std::move(action);
    node->AddComponent<ScalingButton>();
    return node;
}
} // namespace

FinalScreen* FinalScreen::Build(Node& panel, Gameplay& gameplay) {
    auto* area = panel.AddComponent<engine::UiRect>();
    area->SetAnchors({0, 0}, {1, 1});
    area->sizeDelta = {0, 0};
    area->raycastTarget = true;
    auto* screen = panel.AddComponent<FinalScreen>();
    screen->gameplay = &gameplay;
    screen->backWinner = Back(panel, "BackWinner", engine::Color::FromBytes(0xFF, 0xD8, 0x6A));
    screen->backLoser = Back(panel, "BackLoser", engine::Color::FromBytes(0x8A, 0x9A, 0xB0));
    screen->levelCompleted = Caption(panel, "LevelCompleted", -190, 60, "LEVEL: 1");
    screen->completed = Caption(panel, "Completed", -280, 84, "COMPLETED!");
    screen->levelFailed = Caption(panel, "LevelFailed", -190, 60, "LEVEL: 1");
    screen->failed = Caption(panel, "Failed", -280, 84, "FAILED");
    for (int i = 0; i < 3; ++i) {
        const Vec2 at{float(i - 1) * 170, i == 1 ? 290.0f : 265.0f};
        screen->glowSkeletons[i] = Skeleton(panel, "Glow", "stars", "ui", 100, at, {200, 200});
        screen->starSkeletons[i] = Skeleton(panel, "Star", "stars", "ui", 100, at, {150, 150});
    }
    screen->bird = Skeleton(panel, "Bird", "bird", "bird", 110, {0, -70}, {360, 360});
    const engine::Ref<FinalScreen> self(screen);
    auto on = [self](void (FinalScreen::*handler)()) {
        return [self, handler] {
            if (FinalScreen* s = self.Get()) (s->*handler)();
        };
    };
    screen->continueButton = ButtonOn(panel, "Continue", "buttons/next", {0, 330}, 190, on(&FinalScreen::Continue));
    screen->restartButtonWin = ButtonOn(panel, "RestartWin", "buttons/retry", {-220, 330}, 130, on(&FinalScreen::Restart));
    screen->restartButtonFail = ButtonOn(panel, "RestartFail", "buttons/retry", {0, 330}, 190, on(&FinalScreen::Restart));
    screen->skipButton = ButtonOn(panel, "Skip", "buttons/video", {220, 330}, 130, on(&FinalScreen::SkipTapped));
    screen->shareButton = ButtonOn(panel, "Share", "buttons/share", {220, 330}, 130, on(&FinalScreen::Share));
    ButtonOn(panel, "Menu", "buttons/home", {-150, 130}, 120, on(&FinalScreen::MainMenu));
    Node* skins = ButtonOn(panel, "Skins", "buttons/skins", {150, 130}, 120, on(&FinalScreen::Skins));
    screen->birdButton = Skeleton(*skins, "Bird", "bird", "bird", 30, {-20, 52}, {100, 100}); // perched on top
    screen->click = menu::Sound(panel, "click");
    screen->blink = menu::Sound(panel, "blink");
    return screen;
}

int32_t FinalScreen::Level() const { return gameplay ? gameplay->GetLevelNumber() : 0; }

void FinalScreen::Init(bool isFail, int32_t starsBefore, int32_t stars) {
    isFailScreen = isFail;
    for (const auto& part : {levelFailed, failed}) Show(part, isFail);
    for (const auto& part : {restartButtonFail, backLoser, skipButton}) Show(part, isFail);
    Show(shareButton, !isFail);
    for (const auto& part : {levelCompleted, completed}) Show(part, !isFail);
    for (const auto& part : {continueButton, backWinner}) Show(part, !isFail);
    Show(restartButtonWin, !isFail && stars < 3);

    const SkinManager* skinManager = SkinManager::GetInstance();
    RestartSkeleton(bird);
    if (engine::SkeletonPlayer* body = SkeletonOf(bird); body != nullptr && skinManager != nullptr) {
        body->SetSkin(skinManager->GetCurrentSkinName());
    }
    RestartSkeleton(birdButton);
    SkinManager* skins = SkinManager::GetInstance();
    if (skins != nullptr && skins->CanBuyNewBird()) {
        PlayAnimation(birdButton, 0, "birds_appear_alert", false);
        QueueAnimation(birdButton, 0, "birds_idle_alert", false);
        QueueAnimation(birdButton, 0, "birds_idle_alert", false);
    } else {
        PlayAnimation(birdButton, 0, "birds_appear", false);
    }
    QueueAnimation(birdButton, 0, "birds_idle", true);

    for (int i = 0; i < 3; ++i) {
        RestartSkeleton(starSkeletons[i]);
        RestartSkeleton(glowSkeletons[i]);
        PlayAnimation(starSkeletons[i], 0, !isFail && i < starsBefore ? "white" : "black", true);
    }
    const std::string caption = "LEVEL: " + std::to_string(Level() + 1);
    const std::string n = std::to_string(engine::Random::Range(1, 6));
    StopSequence(starsSequence);
    if (isFail) {
        PlayAnimation(bird, 0, "fail" + n, true);
        if (levelFailed) levelFailed->text = caption;
    } else {
        PlayAnimation(bird, 0, "dance" + n, true);
        if (levelCompleted) levelCompleted->text = caption;
        if (starsBefore < stars) starsSequence = StartSequence(StarsShow(starsBefore, stars));
    }
    if (gameplay) gameplay->SetMoneyColor(engine::Color(0, 0, 0, 1));
    if (RatePrompt::MayPromptNow()) RatePrompt::ShowPrompt();
}

engine::Task FinalScreen::StarsShow(int32_t starsBefore, int32_t stars) {
    co_await engine::WaitSeconds{0.5025f};
    for (int32_t i = starsBefore; i < stars && i < 3; ++i) {
        PlayAnimation(starSkeletons[i], 0, "appear", false);
        PlayAnimation(glowSkeletons[i], 0, "appear", false);
        co_await engine::WaitSeconds{0.3f};
        PlaySound(blink);
        co_await engine::WaitSeconds{0.3f};
    }
    engine::PrefsStore& store = Store();
    const int32_t level = Level();
    const char* step = nullptr;
    if (level >= 11 && !store.HasKey("rate12Shown")) step = "rate12Shown";
    else if (level >= 31 && !store.HasKey("rate32Shown")) step = "rate32Shown";
    if (step == nullptr) co_return;
    store.SetInt(step, 1);
    store.Save();
    lastRateStep = step;
    CallShowRateUs();
}

void FinalScreen::CallShowRateUs() {
    DialogLayer* dialogs = DialogLayer::Instance();
    if (dialogs == nullptr) return;
    const engine::Ref<FinalScreen> self(this);
    auto answer = [self](RateAnswer a) {
        return [self, a] {
            if (FinalScreen* s = self.Get()) s->RateDialogAnswered(a);
        };
    };
    DialogLayer::Dialog dialog;
    dialog.title = "Gribblet";
    dialog.message = "Enjoying our game? Please take a moment to rate it. Thanks for your feedback!";
    dialog.choices = {{"Rate it", answer(RateAnswer::Rated)},
                      {"No, thanks", answer(RateAnswer::Declined)},
                      {"Later", answer(RateAnswer::Later)}};
    dialog.onDismiss = answer(RateAnswer::Dismissed);
    dialogs->Open(std::move(dialog));
}

void FinalScreen::RateDialogAnswered(RateAnswer answer) {
    engine::PrefsStore& store = Store();
    switch (answer) {
    case RateAnswer::Declined:
        store.SetInt("rateLevel12Shown", 1);
        store.SetInt("rateLevel32Shown", 1);
        engine::Log::Info("rate us declined");
        break;
    case RateAnswer::Later: engine::Log::Info("remind me later"); break;
    case RateAnswer::Rated:
        store.SetInt("rate12Shown", 1);
        store.SetInt("rate32Shown", 1);
        engine::Log::Info("rate us!!!");
        RatePrompt::MarkRated();
        StorePage::Open();
        break;
    case RateAnswer::Dismissed: engine::Log::Info("rate us dialog dismissed :("); break;
    }
    store.Save();
}

void FinalScreen::Update() {
    const AdsManager* ads = AdsManager::GetInstance();
    const Gameplay* g = gameplay.Get();
    const bool skip = ads != nullptr && ads->isVideoReady && isFailScreen && g != nullptr &&
                      Level() <= lastLevel - 1 && g->GetLastLevelUnlocked() < Level() + 1;
    Show(skipButton, skip);
    const DialogLayer* dialogs = DialogLayer::Instance();
    if (dialogs != nullptr && dialogs->OwnsBackKey()) return;
    if (BackPressed()) MainMenu();
}

void FinalScreen::Continue() {
    PlaySound(click);
    if (!gameplay) return;
    if (Level() > lastLevel - 1) {
        gameplay->ShowGamePassedScreen();
        return;
    }
    gameplay->SetLevelNumber(Level() + 1);
    gameplay->Restart(RestartType::RT_Gameplay);
}

void FinalScreen::Restart() {
    PlaySound(click);
    if (gameplay) gameplay->Restart(RestartType::RT_Gameplay);
}

void FinalScreen::MainMenu() {
    PlaySound(click);
    if (gameplay) gameplay->Restart(RestartType::RT_Levels);
}

void FinalScreen::Skins() {
    PlaySound(click);
    if (gameplay) gameplay->Restart(RestartType::RT_Skins);
}

void FinalScreen::Share() {
    PlaySound(click);
    if (gameplay) gameplay->SharePhoto();
}

void FinalScreen::SkipTapped() {
    AdsManager* ads = AdsManager::GetInstance();
    if (ads == nullptr) return;
    const engine::Ref<FinalScreen> self(this);
    ads->ShowVideo([self](bool success) {
        if (FinalScreen* s = self.Get()) s->VideoSkipCallback(success);
    });
}

void FinalScreen::VideoSkipCallback(bool success) {
    Show(skipButton, false);
    if (!success || !gameplay) return;
    gameplay->UnlockLevel(Level() + 1);
    gameplay->SetLevelNumber(Level() + 1);
    Restart();
}

} // namespace game
