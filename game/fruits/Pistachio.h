#pragma once
#include "game/fruits/Corn.h"

namespace game {

// A cob of nuts in shells that open and close by themselves; a closed shell must not be pecked.
// A bomb cracks its neighbours where they sit.
class Pistachio : public Cloneable<Pistachio, Corn> {
public:
    Pistachio() { seedTemplate = "PistachioSeed"; }

    void BombExplode(Seed* bomb) override;
    engine::Task CleanSequence() override;
    FruitType GetFruitType() const override { return FruitType::Pistachio; }
    void SpecialSeedSetup(Seed* seed, int n) override;

    // Seconds per turn of the fruit, which the shells keep time by. A fruit turning the other
    // way opens and closes at the same pace.
    float TurnTime() const;

    static bool CheckSection(const nlohmann::json& section, std::string& field, std::string& problem);
    static bool CheckEntry(const LevelSettings& settings, std::string& field, std::string& problem);
    static void BuildTemplate(engine::Node& root);
};

// Places seed n on the cob's circle at the size the nut fruits use: 5.5 where the cob has 20.
void PlaceNut(Corn& fruit, Seed& seed, int n);

// The clean-up of the nut fruits: every nut flies off, slower than the cob's, the fruit stays.
engine::Task NutCleanSequence(Level& fruit);

} // namespace game
