#pragma once
#include <vector>

#include "engine/scene/ShapeRenderer.h"
#include "game/level/Level.h"
#include "game/level/Seed.h"

namespace game {

// A flat ring-sector seed: it draws its own sector and judges pecks from a point inside it.
class SectorSeed : public Cloneable<SectorSeed, Seed> {
public:
    float damageDistance = 1;
    bool wormOutside = false;
    int32_t randomSeed = 0;
    engine::Ref<engine::Node> center;      // at the sector's middle, turned outward; carries the worm
    engine::Ref<engine::Node> damagePoint; // pecks are measured from here
    engine::Ref<engine::MeshRenderer> flat;
    std::vector<engine::Color> goodColors, badColors;

    SectorSeed() { isOnTopRadius = true; }

    // Angles in degrees counter-clockwise from the seed's x axis, radii in world units.
    void InitSector(float innerRadius, float outerRadius, float leftAngle, float rightAngle, int randomSeedValue,
                    bool wormOutsideValue);

    void UpdateVisual() override;
    engine::Node* TakeSeed() override;
    float HowIsPointIn(engine::Vec3 point) const override;

    static void BuildTemplate(engine::Node& root);

private:
    void Paint(const std::vector<engine::Color>& colors, bool visible);
};

} // namespace game
