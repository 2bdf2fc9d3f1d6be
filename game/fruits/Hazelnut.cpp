#include "game/fruits/Hazelnut.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/core/task/Wait.h"
#include "game/fruits/FruitPieces.h"
#include "game/fruits/HazelnutSeed.h"
#include "game/fruits/KindParts.h"
#include "game/level/OwnedPieces.h"

namespace game {

void Hazelnut::SpecialSeedSetup(Seed* seed) {
    auto* nut = dynamic_cast<HazelnutSeed*>(seed);
    if (nut == nullptr) return;
    // The same pace either way round, as on the pistachio.
    const float t = 360.0f / std::max(std::fabs(speed), 1.0f);
    const bool openedOnStart = engine::Random::Range(0, 2) == 0;
    StartSequence(PistachioSeed::OpenCloseSequence(nut, openedOnStart, 0.2f * t, 0.5f * t));
    // The nut is fitted to its place on the ring the way the garnet fits its arils (no wider than
    // its share of the ring nor than the gap between rings), a little smaller, as its shell opens.
    if (engine::Node* body = nut->body.Get()) {
        const float f = std::max(seed->Owner().localScale.x, 0.0001f);
        const float across = std::min(0.4273f * f, 1.53f * radiusShift);
        const float k = 0.85f * across / (0.44f * f);
        body->localScale = {k, k, 1};
    }
}

engine::Task Hazelnut::ExplodeSequence(std::vector<engine::Ref<Seed>> neighbours) {
    for (const engine::Ref<Seed>& ref : neighbours) {
        if (Seed* seed = ref.Get()) seed->Explode();
    }
    co_await engine::NextFrame{};
}

engine::Task Hazelnut::DestroyLayerSequence(int layer) {
    const FruitRows& rows = Rows();
    if (layer < 0 || layer >= rows.Count()) co_return;
    struct Piece {
        engine::Ref<engine::Node> node;
        float speed, spin;
    };
    std::vector<Piece> pieces;
    OwnedPieces owned;
    for (Seed* seed : SeedsOfRow(*this, rows, layer)) {
        engine::Node* node = seed->TakeSeed();
        if (node == nullptr) continue;
        const float speed = engine::Random::Range(5.0f, 7.0f);
        float spin = engine::Random::Range(30.0f, 50.0f);
        if (engine::Random::Range(-10.0f, 10.0f) < 0) spin = -spin;
        pieces.push_back({node, speed, spin});
        owned.Add(node);
    }
    engine::Ref<Level> self(this);
    constexpr float duration = 0.5f;
    float timer = 0;
    while (timer < duration && self) {
        const float dt = std::min(engine::Time::DeltaTime(), duration - timer);
        timer += dt;
        const engine::Vec3 centre = GetCenterOfTheWorld()->GetPosition();
        for (const Piece& piece : pieces) {
            engine::Node* node = piece.node.Get();
            if (node == nullptr) continue;
            engine::Vec3 d = node->GetPosition() - centre;
            d.z = 0;
            const float length = std::sqrt(d.x * d.x + d.y * d.y);
            const engine::Vec3 unit = length < 0.00001f ? engine::Vec3{} : d / length;
            node->SetPosition(node->GetPosition() + unit * (piece.speed * dt));
            node->SetRotation(node->GetRotation() + piece.spin * dt);
        }
        co_await engine::NextFrame{};
    }
}

void Hazelnut::BuildTemplate(engine::Node& root) {
    engine::World& world = engine::World::Current();
    root.SetActive(false); // copies wake once the level flow has configured them
    auto* fruit = root.AddComponent<Hazelnut>();
    // Both a unit across and scaled to the rows at layout: the husk stays, the core shrinks with
    // every row that falls.
    fruit->rind = kind::Child(root, "Husk");
    kind::Sprite(*fruit->rind, shellsAtlas, "nuts/hazel_husk", {1, 1}, -3);
    fruit->middle = kind::Child(root, "Core");
    kind::Sprite(*fruit->middle, shellsAtlas, "nuts/hazel_core", {1, 1}, -2);
    fruit->seedHolder = world.CreateNode("SeedHolder", &root);
    engine::Node* pivot = world.CreateNode("HenPivot", &root);
    fruit->henHolder = world.CreateNode("HenHolder", pivot);
}

} // namespace game
