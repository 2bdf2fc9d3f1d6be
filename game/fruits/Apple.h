#pragma once
#include "game/fruits/Corn.h"

namespace game {

// A cob of equal pips whose turning slows, stops, reverses and comes back, `period` seconds apart.
class Apple : public Cloneable<Apple, Corn> {
public:
    float period = 4;

    Apple() { seedTemplate = "DurianSeed"; }

    void ApplySettings(const LevelSettings& settings) override;
    FruitType GetFruitType() const override { return FruitType::Apple; }
    void SpecialFruitSetup() override;
    void SpecialSeedSetup(Seed* seed, int n) override;
    float GetSizeRandomizationRange() const override { return 0; }

    static bool CheckSection(const nlohmann::json& section, std::string& field, std::string& problem);
    static void BuildTemplate(engine::Node& root);

protected:
    engine::Task ChangeSpeedSequence();
};

} // namespace game
