#pragma once
#include "game/fruits/Corn.h"

namespace game {

// A cob whose seed circle and the bird's pivot drift together along two sine waves while turning.
class MovingCorn : public Cloneable<MovingCorn, Corn> {
public:
    float verticalAmplitude = 0.3f;
    float verticalPeriod = 3;
    float horizontalAmplitude = 0.4f;
    float horizontalPeriod = 4;
    float timeSinceStart = 0;
    engine::Vec3 positionUpdated;

    void ApplySettings(const LevelSettings& settings) override;
    engine::Node* GetCenterOfTheWorld() override { return seedHolder.Get(); }
    engine::Node* GetSeedHolder() override { return seedHolder.Get(); }
    FruitType GetFruitType() const override { return FruitType::Raspberry; }
    void UpdateMovement() override;

    static bool CheckSection(const nlohmann::json& section, std::string& field, std::string& problem);
    static void BuildTemplate(engine::Node& root);
};

} // namespace game
