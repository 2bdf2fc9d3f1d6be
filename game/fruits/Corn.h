#pragma once
#include <cstdlib>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/fruits/RingLayout.h"
#include "game/level/Level.h"

namespace game {

// The model fruit: a round cob whose seeds sit side by side on one circle. The circle turns,
// the bird's anchor turns round the same centre at its own speed.
class Corn : public Cloneable<Corn, Level> {
public:
    std::string seedTemplate = "Seed";
    std::string insectTemplate = "InsectGood";
    engine::Ref<engine::Node> seedHolder;
    engine::Ref<engine::Node> henHolder; // its parent is the pivot that carries the bird round
    engine::Ref<engine::Node> middle; // optional pictures, scaled to the seed circle
    engine::Ref<engine::Node> back;
    int32_t laserSeedsAmount = 0;
    int32_t colorSeedsAmount = 0;
    std::string laserTemplate = "LaserBeam";
    std::string laserBoomTemplate = "LaserBoom";
    float speedMultiplicator = 1;
    std::vector<float> angles;
    std::vector<float> angleSizes;

    void ApplySettings(const LevelSettings& settings) override;
    void Init() override;
    void Update() override;
    engine::Node* GetHenHolder(engine::Vec3 initialPosition) override;
    void GoodSeedEaten() override { --goodSeedCounter; }
    void BombExplode(Seed* bomb) override;
    int32_t LaserHuyak(Seed* laser) override;
    engine::Node* GetSeedHolder() override { return seedHolder.Get(); }
    FruitType GetFruitType() const override { return FruitType::Corn; }

    virtual void SpecialFruitSetup() {}
    virtual void SpecialSeedSetup(Seed* seed, int n);
    virtual void UpdateMovement();
    virtual engine::Task ExplodeSequence(std::vector<engine::Ref<Seed>> neighbours);
    virtual float GetSizeRandomizationRange() const { return 0.1f; }

    // Whether candidate index c lies near an index e already placed, on a cob of n seeds.
    static bool IsNear(int e, int c, int n) { return RingLayout::IsNear(e, c, n); }

    // Checks the "corn" section of a level entry.
    static bool CheckSection(const nlohmann::json& section, std::string& field, std::string& problem);
    // The cob's template: seed holder, the bird's pivot and anchor, middle and back.
    static void BuildTemplate(engine::Node& root);

protected:
    // The layout this cob's numbers ask for.
    RingLayout::Wanted WantedLayout() const;
    // One seed copied to each place of the layout, `plain` where it put no special seed; with
    // `onlyPlainRegrow` the others are marked as never growing back.
    void PlaceSeeds(const RingLayout& layout, Seed::SeedType plain, bool onlyPlainRegrow);
    engine::Task InsectAppearSequence();
    engine::Task LaserExplodeSequence(engine::Ref<Seed> laser, std::vector<engine::Ref<Seed>> targets);
    engine::Task WormSequence();
    engine::Node* Copy(const std::string& templateName, engine::Node* parent) const;
};

} // namespace game
