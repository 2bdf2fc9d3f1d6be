#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec.h"
#include "engine/physics2d/Collider.h"
#include "engine/scene/SkeletonPlayer.h"
#include "engine/scene/SpriteRenderer.h"
#include "game/level/Sound.h"

namespace engine {
class Bone;
class Rigidbody2D;
}

namespace game {

// A hungry chick on its platform. A seed that touches the platform is eaten (once); seeds in its
// wider zone make it run along the platform and crane its neck towards the nearest.
class Chick : public engine::Behaviour<Chick> {
public:
    engine::Ref<engine::SkeletonPlayer> body;
    engine::Ref<engine::Node> dummy;                  // where the neck reaches, in the body's space
    engine::Ref<engine::Node> leftDummy, rightDummy;  // one step either way, beside the body
    engine::Ref<engine::Node> bottomDummy;            // below the platform: where it rises from
    engine::Ref<engine::SpriteRenderer> platformSprite;
    engine::Ref<engine::BoxCollider> platformCollider;
    std::vector<SoundRef> eatSounds;
    bool isActive = true;
    std::vector<engine::Ref<engine::Node>> targets;
    float size = 1;
    std::string skinName;

    static constexpr float runSpeed = 2; // world units per second along the platform

    void Init(float sizeValue) { size = sizeValue; }
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void AddTarget(engine::Node* target);
    void RemoveTarget(engine::Node* target);
    engine::Vec3 GetBottom() const;
    bool IsActive() const { return isActive; }
    const std::string& GetSkinName() const { return skinName; }

private:
    void Chase(engine::Node& target, float dt);
    void AimNeck();
    engine::Bone* targetBone = nullptr;
};

} // namespace game
