/*
 * Draws a seed with a single skeleton: its skin shows type or state, and a looping animation fits
 * its share of the circle. InitForm sets the shape, skin variant and reach; UpdateVisual later
 * restores the skin from the stored type, state and variant. TakeSeed hands out a loose copy of
 * the body and leaves the seed eaten, while HowIsPointIn measures a point against the reach.
 */
#include "game/fruits/DurianSeed.h"

#include <cmath>
#include <limits>

#include "engine/core/World.h"
#include "game/fruits/KindParts.h"
#include "game/level/Parts.h"

namespace game {

std::string DurianSeed::SkinFor(SeedType type, int randomSeedValue) {
    switch (type) {
    case SeedType::Bad: return "bad";
    case SeedType::Bomb: return "tnt";
    case SeedType::Color: return "color";
    case SeedType::UFO: return "space";
    case SeedType::Freeze: return "ice";
    case SeedType::Fire: return "aim";
    // Variants are counted from 1 in the skin names, so 0 gives "normal1" and 2 gives "normal3".
    default: return randomSeedValue == -1 ? "normal" : "normal" + std::to_string(randomSeedValue + 1);
    }
}

// The names are the degrees one seed spans, 360 / seedsAmount: 18 seeds give "20". Other counts
// fall back to "15".
const char* DurianSeed::ShapeFor(int seedsAmount) {
    switch (seedsAmount) {
    case 15: return "24";
    case 18: return "20";
    case 20: return "18";
    default: return "15";
    }
}

void DurianSeed::InitForm(int seedsAmount, float radius, int randomSeedValue) {
    skinValue = randomSeedValue;
    if (body) {
        body->Reinitialise();
        body->SetSkin(SkinFor(seedType, randomSeedValue));
        kind::Loop(body.Get(), ShapeFor(seedsAmount));
    }
    // Half of one seed's share of the circumference: radius 2 with 20 seeds gives about 0.31.
    seedRadius = radius * engine::kPi / float(seedsAmount > 0 ? seedsAmount : 1);
}

void DurianSeed::UpdateVisual() {
    Show(worm, false);
    // The skin follows the type too, so seeds turned good by a colour switch look good.
    if (body) body->SetSkin(seedState == SeedState::Eaten ? "empty" : SkinFor(seedType, skinValue));
}

engine::Node* DurianSeed::TakeSeed() {
    engine::Node* copy = nullptr;
    if (engine::SkeletonPlayer* look = body.Get()) {
        engine::Node& part = look->Owner();
        // World values are read because the copy gets no parent to supply them.
        const engine::Vec3 position = part.GetPosition();
        const float rotation = part.GetRotation();
        const engine::Vec3 scale = part.GetLossyScale();
        const engine::TrackEntry playing = look->Current(0);
        const std::string animation(playing ? playing.AnimationName() : std::string_view{});
        copy = engine::World::Current().Instantiate(part, nullptr);
        copy->SetActive(true);
        copy->SetPosition(position);
        copy->SetRotation(rotation);
        copy->localScale = scale;
        if (auto* flung = copy->GetComponent<engine::SkeletonPlayer>()) {
            flung->Reinitialise();
            if (!animation.empty()) PlayAnimation(engine::Ref<engine::SkeletonPlayer>(flung), 0, animation, true);
            flung->SetSkin("bad");
        }
    }
    // Set after the body is copied and before UpdateVisual, which picks the "empty" skin from it.
    seedState = SeedState::Eaten;
    Show(worm, false);
    StopSequence(wormSequence);
    StopSequence(respawnSequence);
    UpdateVisual();
    return copy;
}

float DurianSeed::HowIsPointIn(engine::Vec3 point) const {
    const float reach = GetRadius();
    // Without a reach the point counts as endlessly far; otherwise 1 is the rim and 0.5 halfway
    // out.
    if (reach <= 0) return std::numeric_limits<float>::infinity();
    return engine::Vec2::Distance(Owner().GetPosition().XY(), point.XY()) / reach;
}

void DurianSeed::BuildTemplate(engine::Node& root) {
    auto* seed = root.AddComponent<DurianSeed>();
    engine::Node* look = kind::Child(root, "Body");
    seed->body = kind::Skeleton(*look, "pip", "movers", 1);
    kind::CommonSeedParts(root, *seed);
}

} // namespace game
