#include "game/fruits/GarnetLook.h"

#include "engine/core/World.h"
#include "engine/scene/SpriteRenderer.h"

namespace game {
namespace {
void SetRegion(const engine::Ref<engine::Node>& part, const char* region, engine::Vec2 size) {
    if (!part) return;
    if (auto* sprite = part->GetComponent<engine::SpriteRenderer>()) {
        sprite->atlas = "fruits";
        sprite->region = region;
        sprite->size = size;
        sprite->color = engine::Color::White();
    }
}
} // namespace

// The cob's seed template in this fruit's own look: arils, their sockets in the pith.
void DressGarnetSeed(Seed& seed) {
    constexpr float look = 0.44f;
    SetRegion(seed.good, "garnet/aril", {look, look});
    SetRegion(seed.bad, "garnet/aril_bad", {look, look});
    SetRegion(seed.eatenGood, "garnet/socket", {look, look});
    SetRegion(seed.eatenBad, "garnet/socket", {look, look});
    if (!seed.eatenGoodMiddle && seed.eatenGood) {
        engine::Node* inner = engine::World::Current().CreateNode("EatenGoodMiddle", seed.GetNode());
        inner->SetActive(false);
        auto* sprite = inner->AddComponent<engine::SpriteRenderer>();
        sprite->draw.sortingOrder = 1;
        seed.eatenGoodMiddle = inner;
        SetRegion(seed.eatenGoodMiddle, "garnet/socket_inner", {look, look});
        engine::Node* innerBad = engine::World::Current().Instantiate(*inner, seed.GetNode());
        innerBad->name = "EatenBadMiddle";
        seed.eatenBadMiddle = innerBad;
    }
}

// The seed's reach is the cob's (its scale), but its pictures are made to fit its own place on
// the ring, so neighbouring arils and rings do not cover each other.
void FitGarnetSeed(Seed& seed, float scale, float across) {
    const float k = across / (0.44f * scale);
    for (const engine::Ref<engine::Node>* part :
         {&seed.good, &seed.bad, &seed.eatenGood, &seed.eatenBad, &seed.eatenGoodMiddle, &seed.eatenBadMiddle,
          &seed.detonator, &seed.laser, &seed.color, &seed.freeze, &seed.fire, &seed.UFO, &seed.worm,
          &seed.explosion, &seed.goodPivot}) {
        if (engine::Node* node = part->Get(); node != nullptr && node != seed.good.Get()) {
            node->localScale = {node->localScale.x * k, node->localScale.y * k, 1};
            node->localPosition = node->localPosition * k;
        }
    }
}

} // namespace game
