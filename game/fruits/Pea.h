#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/path/ScenePath.h"
#include "game/fruits/PeaSeed.h"
#include "game/level/Level.h"

namespace game {

// Pea pods: peas roll to and fro along curved pods, and the bird walks one closed way through
// all the pods in turn, hopping the gaps between them. The whole can turn about its centre.
class Pea : public Cloneable<Pea, Level> {
public:
    std::vector<engine::Ref<engine::ScenePath>> pods; // in way order
    std::string seedTemplate = "PeaSeed";
    engine::Ref<engine::Node> henHolder;
    engine::Ref<engine::Node> center; // parent of the peas and pods; turns by speed
    float peaSpeed = 1;
    std::string insectTemplate = "InsectGood";
    std::vector<std::vector<engine::Ref<PeaSeed>>> mobileSeedsOnPods;
    float henWayLength = 0;
    std::vector<float> podStarts;
    std::vector<float> podEnds;
    float currentHenholderPositionOnWay = 0;
    float currentInsectPositionOnWay = 0;

    static constexpr float probeStep = 0.1f; // along the way, when the bird comes on

    void ApplySettings(const LevelSettings& settings) override;
    void Init() override;
    void Start() override;
    void Update() override;
    engine::Node* GetHenHolder(engine::Vec3 initialPosition) override;
    void BombExplode(Seed* bomb) override;
    engine::Node* GetCenterOfTheWorld() override { return center.Get(); }
    engine::Node* GetSeedHolder() override { return center.Get(); }
    FruitType GetFruitType() const override { return FruitType::Pea; }

    engine::Vec3 GetPositionOnHenWay(float distance) const;
    float GetRotationOnHenWay(float distance) const;

    // Lays the pods out under `center` from the level's control points (the pod's own frame is
    // the centre's). Called by ApplySettings; tests call it to build a way of their own.
    void SetPods(const std::vector<std::vector<engine::Vec2>>& podPoints);

    // Checks the "pea" section of a level entry; and the entry as a whole (peas per pod).
    static bool CheckSection(const nlohmann::json& section, std::string& field, std::string& problem);
    static bool CheckEntry(const LevelSettings& settings, std::string& field, std::string& problem);
    static void BuildTemplate(engine::Node& root);

    static constexpr size_t maxPods = 12;
    static constexpr size_t maxPodPoints = 32;
    static constexpr float maxCoordinate = 8;  // world units from the centre
    static constexpr float minPodLength = 0.5f;

private:
    void RollPeas(float dt);
    void WalkTheWay(float dt);
    engine::Task SwayStalks();
    engine::Task InsectAppearSequence();
    engine::Task WormSequence();
    engine::Task ExplodeSequence(std::vector<engine::Ref<Seed>> neighbours);
    engine::Node* Copy(const std::string& templateName, engine::Node* parent) const;
    void DrawPod(engine::Node& pod, const engine::Curve& curve) const;
    // What lies at distance d along the way: onPod(pod, fraction) on a pod, gap(from, to,
    // fraction) between two; `none` off the way.
    template <class T, class OnPod, class Gap>
    T AlongWay(float d, T none, OnPod onPod, Gap gap) const;
    // Distance wrapped into 0 .. henWayLength, whichever way and however far it went.
    float WrapOnWay(float distance) const;
};

} // namespace game
