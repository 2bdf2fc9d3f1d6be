#pragma once
#include "game/fruits/Corn.h"

namespace game {

// A ring of seeds like the cob's, but every seed that would be good grows back a while after it
// is eaten: the bird must eat faster than the berry regrows. A bomb's victims never grow back.
// It turns, carries the bird and brings its insect as the cob does; there are no colour seeds.
class BlackBerry : public Cloneable<BlackBerry, Corn> {
public:
    engine::Ref<engine::Node> middleSecond;

    BlackBerry() { seedTemplate = "BlackberrySeed"; }

    void Init() override;
    void BombExplode(Seed* bomb) override;
    int32_t LaserHuyak(Seed* laser) override;
    FruitType GetFruitType() const override { return FruitType::Blackberry; }

    static bool CheckSection(const nlohmann::json& section, std::string& field, std::string& problem);
    static bool CheckEntry(const LevelSettings& settings, std::string& field, std::string& problem);
    static void BuildTemplate(engine::Node& root);

private:
    engine::Task BerryLaserSequence(engine::Ref<Seed> laser, std::vector<engine::Ref<Seed>> targets);
};

} // namespace game
