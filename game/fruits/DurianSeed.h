#pragma once
#include <string>

#include "engine/scene/SkeletonPlayer.h"
#include "game/level/Level.h"
#include "game/level/Seed.h"

namespace game {

// An equal-width seed drawn by one skeleton whose skin tells its type (durian lobes, apple pips).
class DurianSeed : public Cloneable<DurianSeed, Seed> {
public:
    engine::Ref<engine::SkeletonPlayer> body;
    float seedRadius = 0.2f;

    // Skin by type and a shape by how many seeds share the circle. randomSeedValue -1 gives the
    // plain "normal" skin, 0..2 the numbered ones.
    void InitForm(int seedsAmount, float radius, int randomSeedValue);

    void UpdateVisual() override;
    engine::Node* TakeSeed() override;
    float HowIsPointIn(engine::Vec3 point) const override;
    float GetRadius() const override { return seedRadius; }

    static std::string SkinFor(SeedType type, int randomSeedValue);
    static const char* ShapeFor(int seedsAmount);
    static void BuildTemplate(engine::Node& root);

private:
    int skinValue = -1;
};

} // namespace game
