#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/level/Level.h"

namespace game {

// The cherry levels: a ring of seeds that closes up as it is eaten. Every seed consumed leaves
// the ring at once; the rest spread round the whole circle again on a radius that falls with the
// seeds left, and the bird, moving in with it, circles faster the more is gone.
class Shrink : public Cloneable<Shrink, Level> {
public:
    std::string seedTemplate = "Seed";
    std::string insectTemplate = "InsectGood";
    engine::Ref<engine::Node> seedHolder;
    engine::Ref<engine::Node> henHolder; // its parent is the pivot that carries the bird round
    engine::Ref<engine::Node> middle;
    float speedMultiplicator = 1;
    int32_t laserSeedsAmount = 0;
    int32_t colorSeedsAmount = 0;
    std::string laserTemplate = "LaserBeam";
    std::string laserBoomTemplate = "LaserBoom";
    std::vector<float> angleSizes;
    float sizeSum = 0;
    std::vector<int32_t> badSeedsNumbers;
    std::vector<int32_t> bombNumbers;
    std::vector<int32_t> laserNumbers;
    std::vector<int32_t> colorNumbers;
    int32_t gameplayChangingSeedNumber = -1;
    float radiusStart = 0;
    float speedStart = 0;
    float seedsOnStart = 0;
    std::vector<float> angles;

    void ApplySettings(const LevelSettings& settings) override;
    void Init() override;
    void Start() override; // the opening step, once before the first frame
    void Update() override;
    engine::Node* GetHenHolder(engine::Vec3 initialPosition) override;
    void ShrinkFruit(Seed* seedEaten) override;
    void GoodSeedEaten() override { --goodSeedCounter; }
    void BombExplode(Seed* bomb) override;
    int32_t LaserHuyak(Seed* laser) override;
    engine::Node* GetSeedHolder() override { return seedHolder.Get(); }
    FruitType GetFruitType() const override { return FruitType::Cherry; }

    virtual void UpdateMovement();

    // Checks the "shrink" section of a level entry.
    static bool CheckSection(const nlohmann::json& section, std::string& field, std::string& problem);
    static void BuildTemplate(engine::Node& root);

private:
    void PlaceSeed(Seed& seed, float angle, float width, int count) const;
    engine::Task LaserExplodeSequence(engine::Ref<Seed> laser, std::vector<engine::Ref<Seed>> targets);
    engine::Task ExplodeSequence(std::vector<engine::Ref<Seed>> neighbours);
};

} // namespace game
