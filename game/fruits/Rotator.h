#pragma once
#include <limits>

#include "game/fruits/Corn.h"

namespace game {

// A ring of flat sector seeds that does not turn on its own: every tap kicks it faster, and the
// speed then sinks back to a floor that rises as the good seeds go.
class Rotator : public Cloneable<Rotator, Corn> {
public:
    float currentRotationSpeed = 0;
    float topSpeed = 20;
    float timeToStop = std::numeric_limits<float>::max();
    float rotationSpeedStep = 30;
    float layerDepth = 0.6f;
    engine::Ref<engine::Node> ring; // the disc under the sectors, sized to the ring at layout

    Rotator() { seedTemplate = "SectorSeed"; }

    void ApplySettings(const LevelSettings& settings) override;
    FruitType GetFruitType() const override { return FruitType::Rotator; }
    void SpecialFruitSetup() override;
    void SpecialSeedSetup(Seed* seed, int n) override;
    void UpdateMovement() override;

    // Every attack not taken by the insect, hit or miss.
    void Pecked() { currentRotationSpeed += rotationSpeedStep; }
    // The speed the ring sinks back to: from `speed` up to `topSpeed` as the good seeds go.
    float Floor() const;

    static bool CheckSection(const nlohmann::json& section, std::string& field, std::string& problem);
    static void BuildTemplate(engine::Node& root);
};

} // namespace game
