#include "game/screens/LevelIcon.h"

#include <string>

#include "engine/core/World.h"
#include "engine/ui/UiRect.h"
#include "game/level/Parts.h"
#include "game/services/AdsManager.h"

namespace game {
namespace {
using engine::Node;
using engine::Vec2;

Node* Part(Node& parent, const char* name, Vec2 position, Vec2 size, const char* region, bool active) {
    Node* node = engine::World::Current().CreateNode(name, &parent);
    auto* rect = node->AddComponent<engine::UiRect>();
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    if (region != nullptr) {
        auto* image = node->AddComponent<engine::UiImage>();
        image->atlas = "ui";
        image->region = region;
        image->preserveAspect = true;
    }
    node->SetActive(active);
    return node;
}

engine::TextRenderer* Label(Node& parent, const char* name, Vec2 position, float size, bool active) {
    Node* node = Part(parent, name, position, {150, 70}, nullptr, active);
    auto* label = node->AddComponent<engine::TextRenderer>();
    label->size = size;
    label->effect = engine::TextEffect::Outline;
    label->effectColor = engine::Color::FromBytes(0x3A, 0x2A, 0x1A);
    return label;
}
} // namespace

LevelIcon* LevelIcon::Build(Node& slot) {
    auto* icon = slot.AddComponent<LevelIcon>();
    Node* passed = Part(slot, "Passed", {0, 0}, {150, 150}, "levels/base", true);
    icon->passedPicture = passed->GetComponent<engine::UiImage>();
    // A pale puff over the corner marks fog until the cloud has its own picture.
    Node* cloud = Part(slot, "Cloud", {-45, 45}, {70, 44}, nullptr, false);
    cloud->AddComponent<engine::UiImage>()->color = engine::Color(0.92f, 0.95f, 1, 0.9f);
    icon->cloud = cloud;
    icon->activePicture = Part(slot, "Active", {0, 0}, {170, 170}, "levels/outline", false);
    icon->activeNumber = Label(*icon->activePicture.Get(), "Number", {0, 5}, 56, true);
    icon->lockedPicture = Part(slot, "Locked", {0, 0}, {150, 150}, "levels/lock", false);
    icon->pictureForVideo = Part(slot, "Video", {45, 45}, {70, 70}, "badges/video", false);
    icon->number = Label(slot, "Number", {0, 5}, 52, true);
    for (int i = 0; i < 3; ++i) {
        const Vec2 at{float(i - 1) * 45, -70 + (i == 1 ? -8.0f : 0.0f)};
        icon->blackStars[i] = Part(slot, "BlackStar", at, {44, 44}, "stars/empty", true);
        icon->yellowStars[i] = Part(slot, "YellowStar", at, {44, 44}, "stars/earned", false);
    }
    return icon;
}

engine::Color LevelIcon::ColorOf(FruitType type) {
    using C = engine::Color;
    switch (type) {
    case FruitType::Corn: return C::FromBytes(0xFF, 0xD2, 0x3C);
    case FruitType::Pea: return C::FromBytes(0x8C, 0xD4, 0x4A);
    case FruitType::Watermelon: return C::FromBytes(0x3F, 0xB5, 0x5A);
    case FruitType::Garnet: return C::FromBytes(0xD8, 0x3A, 0x4E);
    case FruitType::Raspberry: return C::FromBytes(0xF0, 0x5A, 0x8C);
    case FruitType::Blackberry: return C::FromBytes(0x6A, 0x4A, 0xA8);
    case FruitType::Cherry: return C::FromBytes(0xC8, 0x20, 0x30);
    case FruitType::Rotator: return C::FromBytes(0x9C, 0xC8, 0x3C);
    case FruitType::Pistachio: return C::FromBytes(0xB8, 0xD8, 0x8C);
    case FruitType::Almond: return C::FromBytes(0xD2, 0xA0, 0x6E);
    case FruitType::Hazelnut: return C::FromBytes(0xA8, 0x70, 0x40);
    case FruitType::Durian: return C::FromBytes(0xE0, 0xC8, 0x50);
    case FruitType::Apple: return C::FromBytes(0xE8, 0x48, 0x38);
    }
    return C::White();
}

void LevelIcon::Init(bool isActive, bool isVideo, bool isLocked, FruitType fruitType, bool hasFog, int32_t n,
                     int32_t stars) {
    const std::string shown = std::to_string(n + 1);
    Show(number, false);
    if (isActive) {
        Show(lockedPicture, false);
        Show(activePicture, true);
        Show(pictureForVideo, false);
        Show(passedPicture, false);
        Show(cloud, false);
        if (activeNumber) activeNumber->text = shown;
    } else if (isVideo) {
        isNext = true;
        Show(lockedPicture, true);
        Show(activePicture, false);
        Show(pictureForVideo, false);
        Show(passedPicture, false);
        Show(cloud, false);
        for (auto& star : blackStars) Show(star, false);
        Show(number, true);
        if (number) number->text = shown;
    } else if (isLocked) {
        Show(lockedPicture, true);
        Show(activePicture, false);
        Show(pictureForVideo, false);
        Show(passedPicture, false);
        Show(cloud, false);
    } else {
        Show(lockedPicture, false);
        Show(activePicture, false);
        Show(pictureForVideo, false);
        Show(passedPicture, true);
        Show(cloud, hasFog);
        Show(number, true);
        if (number) number->text = shown;
        for (int i = 0; i < 3; ++i) {
            if (stars <= i) continue;
            Show(yellowStars[i], true);
            Show(blackStars[i], false);
        }
    }
    if (passedPicture) passedPicture->color = ColorOf(fruitType);
}

void LevelIcon::Update() {
    if (!isNext) return;
    const AdsManager* ads = AdsManager::GetInstance();
    const bool ready = ads != nullptr && ads->isVideoReady;
    Show(lockedPicture, !ready);
    Show(passedPicture, ready);
    Show(pictureForVideo, ready);
}

} // namespace game
