/*
 * Builds on the corn fruit, with nuts whose shells open and close in step with the fruit's turn.
 * SpecialSeedSetup starts a shell sequence timed by TurnTime for each pistachio seed and then has
 * PlaceNut set and scale it. PlaceNut and NutCleanSequence are free functions that take the base
 * types, so they do not depend on Pistachio itself.
 */
#include "game/fruits/Pistachio.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/core/task/Wait.h"
#include "engine/scene/SpriteRenderer.h"
#include "game/fruits/FruitPieces.h"
#include "game/fruits/PistachioSeed.h"
#include "game/fruits/SeedEffects.h"
#include "game/level/Insect.h"
#include "game/level/OwnedPieces.h"

namespace game {
namespace {
using Type = Seed::SeedType;
using State = Seed::SeedState;
} // namespace

bool Pistachio::CheckSection(const nlohmann::json& section, std::string& field, std::string& problem) {
    return Corn::CheckSection(section, field, problem);
}

bool Pistachio::CheckEntry(const LevelSettings& settings, std::string& field, std::string& problem) {
    // The shells keep time by the fruit's turn: a still fruit would never open or close them.
    if (std::fabs(settings.speed) < 1) {
        field = "speed";
        problem = "must be at least 1 degree per second either way: the shells open and close by the fruit's turn";
        return false;
    }
    return true;
}

// Seconds for one full turn, at most 360: a speed of 30 or -30 gives 12. The floor of 1 matches
// the limit in CheckEntry.
float Pistachio::TurnTime() const { return 360.0f / std::max(std::fabs(speed), 1.0f); }

void PlaceNut(Corn& fruit, Seed& seed, int n) {
    // The qualified call bypasses the override. A virtual one would come back through
    // Pistachio::SpecialSeedSetup into this function without end.
    fruit.Corn::SpecialSeedSetup(&seed, n);
    const float count = float(std::max(fruit.seedsAmount, 1));
    // Scales the nut by its share of the ring. With 20 seeds and a radius of 2, an even share of
    // 18 degrees gives 0.55 and one of 27 degrees gives 0.825.
    const float f = (5.5f / count) * fruit.radius * (fruit.angleSizes[size_t(n)] / (360.0f / count));
    seed.Owner().localScale = {f, f, 1};
}

void Pistachio::SpecialSeedSetup(Seed* seed, int n) {
    // Drawn before the cast, so the generator moves on by one draw whatever kind of seed this is.
    const bool openedOnStart = engine::Random::Range(0, 2) == 0;
    const float t = TurnTime();
    if (auto* nut = dynamic_cast<PistachioSeed*>(seed)) {
        StartSequence(PistachioSeed::OpenCloseSequence(nut, openedOnStart, 0.2f * t, 0.5f * t));
    }
    PlaceNut(*this, *seed, n);
}

void Pistachio::BombExplode(Seed* bomb) {
    // Only a good nut still waiting is counted eaten.
    CrackAround(*this, bomb, {1, 2, -1, -2}, [](State state) { return state == State::Default; });
}

engine::Task Pistachio::CleanSequence() { return NutCleanSequence(*this); }

engine::Task NutCleanSequence(Level& fruit) {
    // The fruit may be destroyed between two frames, so the loop goes through this ref and ends
    // once it is empty.
    engine::Ref<Level> self(&fruit);
    fruit.StopSequence(fruit.wormSequence);
    engine::Ref<Insect> visitor = fruit.insect;
    // The level lets go of the insect here, and from now on this sequence moves it and destroys it
    // at the end.
    fruit.insect.Reset();
    struct Piece {
        engine::Ref<engine::Node> node;
        float speed, spin;
    };
    std::vector<Piece> pieces;
    OwnedPieces owned;
    for (const engine::Ref<Seed>& ref : fruit.seeds) {
        Seed* seed = ref.Get();
        engine::Node* node = seed != nullptr ? seed->TakeSeed() : nullptr;
        if (node == nullptr) continue;
        const float speed = engine::Random::Range(3.0f, 9.0f);
        pieces.push_back({node, speed, engine::Random::Range(-20.0f, 20.0f)});
        owned.Add(node);
    }
    constexpr float duration = 1;
    float timer = 0;
    while (timer < duration && self) {
        // The last step is cut to the time left, so a long frame can't throw the pieces too far:
        // in one second a piece at speed 3 flies 3 units.
        const float dt = std::min(engine::Time::DeltaTime(), duration - timer);
        timer += dt;
        engine::Node* centreNode = self->GetCenterOfTheWorld();
        const engine::Vec3 centre = centreNode != nullptr ? centreNode->GetPosition() : engine::Vec3{};
        auto away = [&centre](engine::Node& node, float speed, float step) {
            engine::Vec3 d = node.GetPosition() - centre;
            d.z = 0;
            const float length = std::sqrt(d.x * d.x + d.y * d.y);
            // A piece right on the centre has no direction to fly in; it gets a zero step instead
            // of a division by zero.
            const engine::Vec3 unit = length < 0.00001f ? engine::Vec3{} : d / length;
            node.SetPosition(node.GetPosition() + unit * (speed * step));
        };
        for (const Piece& piece : pieces) {
            if (engine::Node* node = piece.node.Get()) {
                away(*node, piece.speed, dt);
                node->SetRotation(node->GetRotation() + piece.spin * dt);
            }
        }
        if (Insect* insect = visitor.Get()) away(insect->Owner(), 5, dt);
        co_await engine::NextFrame{};
    }
    if (Insect* insect = visitor.Get()) engine::World::Current().Destroy(insect->GetNode());
}


void Pistachio::BuildTemplate(engine::Node& root) {
    auto* fruit = root.AddComponent<Pistachio>();
    BuildRingTemplate(root, *fruit, "nuts/pistachio_plate", {1.3f, 1.3f}, "nuts/pistachio_heart", {0.62f, 0.62f},
                      fruit->middle);
}

} // namespace game
