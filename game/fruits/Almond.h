#pragma once
#include "game/fruits/Pistachio.h"

namespace game {

// A cob of almonds in hard hulls: the first peck on a hulled seed only cracks the hull. A bomb
// empties its neighbours where they sit, hulls and all.
class Almond : public Cloneable<Almond, Corn> {
public:
    Almond() { seedTemplate = "AlmondSeed"; }

    void Init() override;
    void BombExplode(Seed* bomb) override;
    engine::Task CleanSequence() override { return NutCleanSequence(*this); }
    FruitType GetFruitType() const override { return FruitType::Almond; }
    void SpecialSeedSetup(Seed* seed, int n) override;

    static bool CheckSection(const nlohmann::json& section, std::string& field, std::string& problem) {
        return Corn::CheckSection(section, field, problem);
    }
    static void BuildTemplate(engine::Node& root);

private:
    engine::Task HulledWormSequence();
};

} // namespace game
