#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/skeleton/SkeletonColor.h"
#include "engine/skeleton/SkeletonCurve.h"

namespace engine {

class Skeleton;

enum class BoneChannel : uint8_t { Rotate, Translate, Scale };

// Rotate keys use x only (degrees added to the setup rotation); translate keys are added to the setup
// position; scale keys multiply the setup scale.
struct BoneKey {
    float time = 0;
    float x = 0, y = 0;
    SkeletonCurve curve;
};
struct BoneTimeline {
    int bone = 0;
    BoneChannel channel = BoneChannel::Rotate;
    std::vector<BoneKey> keys;
};

struct AttachmentKey {
    float time = 0;
    int attachment = -1; // index into SkeletonData::attachmentNames, -1 hides the slot
};
struct AttachmentTimeline {
    int slot = 0;
    std::vector<AttachmentKey> keys;
};

struct ColorKey {
    float time = 0;
    SkeletonColor color;
    SkeletonCurve curve;
};
struct ColorTimeline {
    int slot = 0;
    std::vector<ColorKey> keys;
};

struct DrawOrderKey {
    float time = 0;
    std::vector<int> order; // slot indices back to front; empty means the setup order
};

struct EventKey {
    float time = 0;
    int event = 0; // index into SkeletonData::events
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

struct SkeletonAnimation {
    std::string name;
    float duration = 0;
    std::vector<BoneTimeline> bones;
    std::vector<AttachmentTimeline> attachments;
    std::vector<ColorTimeline> colors;
    std::vector<DrawOrderKey> drawOrder;
    std::vector<EventKey> events; // sorted by time
    std::vector<uint8_t> keyed;   // per pose property (SkeletonData::PropertyCount), 1 when a timeline drives it
};

// How strongly one animation lands on the pose. A property that `covered` also keys gets `coveredAlpha`;
// that is how a fading-out animation keeps full weight where the incoming one crossfades over it.
struct AnimationBlend {
    float alpha = 1;
    const std::vector<uint8_t>* covered = nullptr;
    float coveredAlpha = 1;

    float For(int property) const {
        return covered != nullptr && (*covered)[property] != 0 ? coveredAlpha : alpha;
    }
};

// Poses `skeleton` at `time` (seconds into the animation) and marks every property it drove in `touched`.
// Before its first key a timeline holds the setup pose; after its last key, the last key.
void ApplyAnimation(const SkeletonAnimation& animation, Skeleton& skeleton, float time, const AnimationBlend& blend,
                    std::vector<uint8_t>& touched);

} // namespace engine
