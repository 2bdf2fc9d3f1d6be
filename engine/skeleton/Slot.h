#pragma once
#include <string_view>

#include "engine/skeleton/SkeletonData.h"

namespace engine {

// One slot of a skeleton instance: what its bone shows, tinted how, blended how.
class Slot {
public:
    explicit Slot(const SlotData& setup) : blend(setup.blend), data(&setup) { SetToSetupPose(); }

    const SlotData& Data() const { return *data; }
    std::string_view Name() const { return data->name; }
    int Index() const { return data->index; }
    int BoneIndex() const { return data->bone; }

    void SetToSetupPose() {
        color = data->color;
        attachment = data->attachment;
    }

    SkeletonColor color;
    int attachment = -1; // index into SkeletonData::attachmentNames, -1 shows nothing
    SkeletonBlendMode blend; // starts as the file's blend; Skeleton::SetSlotBlend changes it for good

private:
    const SlotData* data;
};

} // namespace engine
