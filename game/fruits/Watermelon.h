#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/Color.h"
#include "game/fruits/RowFruit.h"

namespace game {

// A slice of watermelon: seeds in arcs from the rind inward. The bird stands inside the slice and
// eats the innermost arc first; the seed rows and the bird swing to and fro inside the opening.
class Watermelon : public Cloneable<Watermelon, RowFruit> {
public:
    std::vector<engine::Color> badSeedsColors;
    std::vector<engine::Color> goodSeedsColors;
    engine::Ref<engine::Node> middle;    // the slice's picture
    engine::Ref<engine::Node> middleSprite;
    float angleAmplitude = 45;
    float currentAngle = 0;
    float currentAngleHen = 0;
    float rand = 0;
    float randPrev = 0;
    float seedHeight = 0.1f;

    // Colour-seed draws per row; a level whose bombs and lasers could leave no room is refused
    // at load, this only stops a layout that would never end.
    static constexpr int colourDraws = 1000;

    void ApplySettings(const LevelSettings& settings) override;
    void Init() override;
    void Update() override;
    engine::Node* GetHenHolder(engine::Vec3 initialPosition) override;
    bool IsSeedAccesible(const Seed* seed) const override;
    void BombExplode(Seed* bomb) override;
    engine::Node* GetCenterOfExplosion() override;
    engine::Vec3 GetStartPosition() const override { return {0, -0.5f, 0}; }
    FruitType GetFruitType() const override { return FruitType::Watermelon; }

    // Whether a row has been taken away.
    bool IsCleared(int row) const { return row >= 0 && row < int(cleared.size()) && cleared[size_t(row)]; }

    static bool CheckSection(const nlohmann::json& section, std::string& field, std::string& problem);
    static void BuildTemplate(engine::Node& root);

protected:
    void RowCountFell(int row) override { RowEmptied(row); }
    engine::Task DestroyLayerSequence(int layer);
    engine::Task ExplodeSequence(std::vector<engine::Ref<Seed>> neighbours);
    engine::Task WormSequence();

private:
    void LayOutRow(int row, const FruitRows& rows);
    void ShapeSeed(Seed& seed, int row, int k, int count, float angle, float width);
    int DrawColour(int count, int previous) const;
    void RowEmptied(int row);
    void ClearRow(int row);

    std::vector<bool> cleared;
};

} // namespace game
