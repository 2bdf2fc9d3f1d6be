#pragma once
#include <string_view>

#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonTransform.h"

namespace engine {

enum class BoneOverrideMode : uint8_t { None, Add, Set };

// One bone of a skeleton instance. The local pose fields are what animations write; the overrides belong
// to game code and are applied on top of the pose by Skeleton::UpdateWorldTransform, so they never
// accumulate and survive every animation update until cleared.
class Bone {
public:
    explicit Bone(const BoneData& setup) : data(&setup) { SetToSetupPose(); }

    const BoneData& Data() const { return *data; }
    std::string_view Name() const { return data->name; }
    int Index() const { return data->index; }
    int Parent() const { return data->parent; }

    void SetToSetupPose() {
        x = data->x;
        y = data->y;
        rotation = data->rotation;
        scaleX = data->scaleX;
        scaleY = data->scaleY;
    }

    // Add: degrees added to the animated rotation. Set: replaces it.
    void SetRotationOverride(float degrees, BoneOverrideMode mode = BoneOverrideMode::Add) {
        rotationOverride = degrees;
        rotationMode = mode;
    }
    void SetPositionOverride(float overrideX, float overrideY, BoneOverrideMode mode = BoneOverrideMode::Add) {
        positionOverrideX = overrideX;
        positionOverrideY = overrideY;
        positionMode = mode;
    }
    void ClearOverrides() {
        rotationMode = BoneOverrideMode::None;
        positionMode = BoneOverrideMode::None;
    }
    float RotationOverride() const { return rotationOverride; }
    BoneOverrideMode RotationOverrideMode() const { return rotationMode; }

    // Local transform with the overrides in, as UpdateWorldTransform uses it.
    SkeletonTransform EffectiveLocal() const;

    // Valid after Skeleton::UpdateWorldTransform.
    const SkeletonTransform& World() const { return world; }
    float WorldX() const { return world.tx; }
    float WorldY() const { return world.ty; }
    float WorldRotation() const { return world.RotationDegrees(); }
    void LocalToWorld(float localX, float localY, float& worldX, float& worldY) const {
        world.Apply(localX, localY, worldX, worldY);
    }

    // Local pose (bone space of the parent), written by animations.
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;

private:
    friend class Skeleton;
    const BoneData* data;
    SkeletonTransform world;
    float rotationOverride = 0;
    float positionOverrideX = 0, positionOverrideY = 0;
    BoneOverrideMode rotationMode = BoneOverrideMode::None;
    BoneOverrideMode positionMode = BoneOverrideMode::None;
};

} // namespace engine
