#include "game/fruits/AlmondSeed.h"

#include <string>

#include "game/fruits/PistachioSeed.h"
#include "game/level/Parts.h"

namespace game {

void AlmondSeed::UpdateVisual() {
    engine::SkeletonPlayer* player = SkeletonOf(body);
    const std::string playing = player != nullptr ? std::string(player->Current(0).AnimationName()) : "";
    Show(worm, false);
    // An open almond keeps its crack or its loop: starting over would crack the hull again at
    // every change of type (the colour switch) or of worm.
    const bool open = playing == "open" || playing == "explode";
    if (seedState != SeedState::Eaten && seedState != SeedState::Hull && open) {
        if (player != nullptr) player->SetSkin(PistachioSeed::SkinFor(seedType));
        return;
    }
    RestartSkeleton(body);
    if (player != nullptr) player->SetSkin(PistachioSeed::SkinFor(seedType));
    switch (seedState) {
    case SeedState::Eaten: PlayAnimation(body, 0, "empty", true); break;
    case SeedState::Hull: PlayAnimation(body, 0, "closed", true); break;
    case SeedState::Default:
        PlayAnimation(body, 0, "explode", false);
        QueueAnimation(body, 0, "open", true);
        break;
    default: break;
    }
}

void AlmondSeed::KickHull() {
    PlaySound(explodeSound);
    seedState = SeedState::Default;
    UpdateVisual();
}

void AlmondSeed::Explode() {
    seedState = SeedState::Eaten;
    Show(worm, false);
    StopSequence(wormSequence);
    UpdateVisual();
}

engine::Node* AlmondSeed::TakeSeed() {
    Show(worm, false);
    StopSequence(wormSequence);
    return body.Get();
}

} // namespace game
