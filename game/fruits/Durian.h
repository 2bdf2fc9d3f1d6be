#pragma once
#include <vector>

#include "engine/skeleton/TrackEntry.h"
#include "game/fruits/Corn.h"
#include "game/level/Sound.h"

namespace game {

// A cob locked in a hull studded with detonators. While the hull is on, each peck must land on a
// detonator; the last one blows the hull off and the fruit plays like a cob.
class Durian : public Cloneable<Durian, Corn> {
public:
    static constexpr int slotCount = 24;      // detonator places, 15 degrees apart
    static constexpr float slotStep = 15;
    static constexpr float pressReach = 7.5f; // degrees either side of a detonator

    engine::Ref<engine::Node> bomb;    // skeleton: its look shows the progress
    engine::Ref<engine::Node> counter; // skeleton: a timer dial frozen at the progress
    engine::Ref<engine::Node> explosion;
    SoundRef explosionBoom;
    int32_t detonatorsOnStart = 6;
    engine::Ref<engine::Node> detonatorReference;
    engine::Ref<engine::Node> detonatorHolder;
    std::string detonatorClicked = "durian/detonator_pressed";
    SoundRef detonatorClick;
    SoundRef timerSound;
    engine::Ref<engine::Node> hull, backHull;
    engine::TrackEntry counterTrack;
    bool hullPresent = false;
    std::vector<engine::Ref<engine::Node>> detonators;

    Durian() { seedTemplate = "DurianSeed"; }

    void ApplySettings(const LevelSettings& settings) override;
    engine::Node* GetHenHolder(engine::Vec3 initialPosition) override;
    FruitType GetFruitType() const override { return FruitType::Durian; }
    bool HullPresent() const override { return hullPresent; }
    bool HullPecked(engine::Vec3 point) override;
    void SpecialFruitSetup() override;
    void SpecialSeedSetup(Seed* seed, int n) override;
    float GetSizeRandomizationRange() const override { return 0; }

    void UpdateBomb();
    // Degrees from the bird's angle to the nearest detonator left (180 when none is).
    float NearestDetonator(engine::Vec3 point) const;
    // Where the hull sits, in seed-circle units: the anchor waits just outside it.
    float HullRadius() const { return radius + 0.45f; }

    static bool CheckSection(const nlohmann::json& section, std::string& field, std::string& problem);
    static void BuildTemplate(engine::Node& root);

private:
    float AngleTo(engine::Vec3 point) const;
    // The hull goes with its detonators, dial and bomb; its back half stays, the bird steps in.
    void DropHull();
};

} // namespace game
