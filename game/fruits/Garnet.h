#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/fruits/RowFruit.h"

namespace game {

// The layered fruit: seeds on concentric rings, the outermost first. Only the current ring is
// in play; when its last good seed goes it falls away, the bird steps inward and the fruit turns
// faster.
class Garnet : public Cloneable<Garnet, RowFruit> {
public:
    engine::Ref<engine::Node> middle;    // the flesh, scaled to the current ring
    engine::Ref<engine::Node> rind;      // the skin round it, at full size
    float radiusShift = 0.35f;
    std::string laserTemplate = "LaserBeam";
    std::string laserBoomTemplate = "LaserBoom";

    void ApplySettings(const LevelSettings& settings) override;
    void Init() override;
    void Update() override;
    engine::Node* GetHenHolder(engine::Vec3 initialPosition) override;
    bool IsSeedAccesible(const Seed* seed) const override;
    void BombExplode(Seed* bomb) override;
    int32_t LaserHuyak(Seed* laser) override;
    FruitType GetFruitType() const override { return FruitType::Garnet; }

    virtual void SpecialSeedSetup(Seed* seed) {}
    virtual engine::Task DestroyLayerSequence(int layer);
    virtual engine::Task ExplodeSequence(std::vector<engine::Ref<Seed>> neighbours);

    void UpdateSeedVisual();
    // The distance of the bird's anchor from the centre.
    float AnchorDistance() const { return radius - 1.1f * radiusShift * float(currentRow); }

    static bool CheckSection(const nlohmann::json& section, std::string& field, std::string& problem);
    static void BuildTemplate(engine::Node& root);

protected:
    void RowCountFell(int) override { CheckCurrentRow(); }
    engine::Task LaserExplodeSequence(engine::Ref<Seed> laser, std::vector<engine::Ref<Seed>> targets);
    engine::Task WormSequence();

private:
    void LayOutRow(int row, const FruitRows& rows);
    void AdvanceRow(int finished);
    void CheckCurrentRow();
};

} // namespace game
