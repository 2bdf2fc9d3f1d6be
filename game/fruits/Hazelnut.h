#pragma once
#include "game/fruits/Garnet.h"

namespace game {

// A garnet of hazelnuts: rows of nuts whose shells open and close like the pistachio's. A bomb
// cracks what it reaches in place, and a finished row bursts outward, spinning.
class Hazelnut : public Cloneable<Hazelnut, Garnet> {
public:
    Hazelnut() { seedTemplate = "HazelnutSeed"; }

    FruitType GetFruitType() const override { return FruitType::Hazelnut; }
    void SpecialSeedSetup(Seed* seed) override;
    engine::Task DestroyLayerSequence(int layer) override;
    engine::Task ExplodeSequence(std::vector<engine::Ref<Seed>> neighbours) override;

    static bool CheckSection(const nlohmann::json& section, std::string& field, std::string& problem) {
        return Garnet::CheckSection(section, field, problem);
    }
    static void BuildTemplate(engine::Node& root);
};

} // namespace game
