#pragma once
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/skeleton/Bone.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonDrawPart.h"
#include "engine/skeleton/Slot.h"

namespace engine {

// A posable instance of SkeletonData. Per frame: AnimationState::Apply, then UpdateWorldTransform,
// then CollectDrawParts. Bone and slot pointers stay valid for the skeleton's life.
class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& Data() const { return *data; }
    const std::shared_ptr<const SkeletonData>& DataPtr() const { return data; }
    std::string_view Name() const { return data->name; }

    // Where the owner puts the whole skeleton. Flips mirror about the root's own axes.
    void SetPosition(float x, float y) { rootX = x, rootY = y; }
    void SetRotation(float degrees) { rootRotation = degrees; }
    void SetScale(float x, float y) { rootScaleX = x, rootScaleY = y; }
    void SetFlip(bool x, bool y) { flipX = x, flipY = y; }
    void SetTint(const SkeletonColor& color) { tint = color; }
    const SkeletonColor& Tint() const { return tint; }

    Bone* FindBone(std::string_view name);
    Slot* FindSlot(std::string_view name);
    std::span<Bone> Bones() { return bones; }
    std::span<const Bone> Bones() const { return bones; }
    std::span<Slot> Slots() { return slots; }
    std::span<const Slot> Slots() const { return slots; }
    // Slot indices, back to front.
    std::span<int> DrawOrder() { return drawOrder; }
    std::span<const int> DrawOrder() const { return drawOrder; }

    // Unknown names log an error and change nothing.
    bool SetSkin(std::string_view name);
    std::string_view SkinName() const { return data->skins[skin].name; }
    // An empty name hides the slot.
    bool SetAttachment(std::string_view slotName, std::string_view attachmentName);
    bool SetSlotBlend(std::string_view slotName, SkeletonBlendMode blend);
    const SkeletonAttachment* Attachment(const Slot& slot) const;

    // Bones, slot colours and attachments, and the draw order go back to the file's setup.
    // Skin, tint, root placement, bone overrides and slot blends are the owner's and stay.
    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();
    // Puts one animatable property back to setup (see SkeletonData::PropertyCount).
    void ResetProperty(int property);

    void UpdateWorldTransform();
    // Clears `out` and fills it in draw order. Reuses `out` and internal buffers: no allocation once warm.
    void CollectDrawParts(std::vector<SkeletonDrawPart>& out);

private:
    std::shared_ptr<const SkeletonData> data;
    std::vector<Bone> bones;
    std::vector<Slot> slots;
    std::vector<int> drawOrder;
    std::vector<float> meshScratch;
    int skin = 0;
    SkeletonColor tint;
    float rootX = 0, rootY = 0, rootRotation = 0, rootScaleX = 1, rootScaleY = 1;
    bool flipX = false, flipY = false;
};

} // namespace engine
