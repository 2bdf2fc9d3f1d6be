/*
 * Turns a ring of sector seeds whose speed is kicked up by pecks and sinks back over time. The
 * layout's angles and the radius shape the sectors and the disc under them, while UpdateMovement
 * turns the ring, the bird's pivot and the insect by the frame's time. Floor ties the speed the
 * ring sinks to to the share of good seeds already gone.
 */
#include "game/fruits/Rotator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "game/fruits/FruitInsect.h"
#include "game/fruits/FruitSection.h"
#include "game/fruits/KindParts.h"
#include "game/fruits/SectorSeed.h"
#include "game/level/Insect.h"

namespace game {

bool Rotator::CheckSection(const nlohmann::json& section, std::string& field, std::string& problem) {
    if (!Corn::CheckSection(section, field, problem)) return false;
    // Each rule has its own lower bound, and all share the upper bound of 10000; timeToStop stays
    // above 0 because UpdateMovement divides by it.
    auto from = [](double minimum) {
        return [minimum](double v) { return std::isfinite(v) && v >= minimum && v <= 1e4; };
    };
    return CheckNumberRules(section,
                            {{"topSpeed", from(-1e4), "must be a number of degrees per second"},
                             {"timeToStop", from(0.01), "must be a number of seconds above 0"},
                             {"rotationSpeedStep", from(-1e4), "must be a number of degrees per second"},
                             {"layerDepth", from(0.01), "must be a depth above 0 world units"}},
                            field, problem);
}

void Rotator::ApplySettings(const LevelSettings& settings) {
    Corn::ApplySettings(settings);
    const nlohmann::json& s = settings.fruit;
    topSpeed = s.value("topSpeed", topSpeed);
    timeToStop = s.value("timeToStop", timeToStop);
    rotationSpeedStep = s.value("rotationSpeedStep", rotationSpeedStep);
    layerDepth = s.value("layerDepth", layerDepth);
}

void Rotator::SpecialFruitSetup() {
    if (ring) {
        // The sectors end 0.7 of layerDepth outside the radius and the disc shows 0.12 beyond
        // them. At a depth of 0.6 it reaches 0.54 past the radius.
        const float across = 2 * (radius + 0.7f * layerDepth + 0.12f);
        ring->localScale = {across, across, 1};
    }
}

void Rotator::SpecialSeedSetup(Seed* seed, int n) {
    auto* sector = dynamic_cast<SectorSeed*>(seed);
    if (sector == nullptr) return;
    const float a = angles[size_t(n)], w = angleSizes[size_t(n)];
    sector->InitSector(radius - 0.3f * layerDepth, radius + 0.7f * layerDepth, a - w / 2, a + w / 2, n % 3, true);
}

float Rotator::Floor() const {
    // With 20 good seeds at the start and 5 left, p is 0.75, so a speed of 10 and a topSpeed of 20
    // give 17.5. The clamp holds p at 0 if the count rises above its start.
    const float p = goodSeedsOnStart > 0
                        ? std::clamp(float(goodSeedsOnStart - goodSeedCounter) / float(goodSeedsOnStart), 0.0f, 1.0f)
                        : 1.0f;
    return speed + (topSpeed - speed) * p;
}

void Rotator::UpdateMovement() {
    const float dt = engine::Time::DeltaTime();
    // One kick wears off in timeToStop seconds: a step of 30 over 3 seconds loses 10 degrees per
    // second each second. A speed already below the floor is not raised here.
    if (currentRotationSpeed > Floor()) currentRotationSpeed -= dt * rotationSpeedStep / timeToStop;
    if (engine::Node* holder = seedHolder.Get()) holder->localRotation += currentRotationSpeed * dt;
    if (henHolder && henHolder->GetParent() != nullptr) henHolder->GetParent()->localRotation += henSpeed * dt;
    // Against the bird's way round, not with the ring as on the cob.
    CircleInsect(insect.Get(), GetNode()->GetPosition(), radius, -(dt * henSpeed));
}

void Rotator::BuildTemplate(engine::Node& root) {
    using kind::Child;
    root.SetActive(false);
    auto* rotator = root.AddComponent<Rotator>();
    engine::Node* holder = Child(root, "SeedHolder");
    engine::Node* disc = Child(*holder, "Ring");
    kind::Sprite(*disc, "fruits", "rotator/body", {1, 1}, -2);
    // UpdateMovement turns the holder's parent, so the bird needs this pivot between its holder
    // and the root.
    engine::Node* pivot = Child(root, "HenPivot");
    engine::Node* anchor = Child(*pivot, "HenHolder");
    rotator->ring = disc;
    rotator->seedHolder = holder;
    rotator->henHolder = anchor;
}

} // namespace game
