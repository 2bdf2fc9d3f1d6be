/*
 * Samples an animation's timelines at a given time and mixes the results into the skeleton's
 * current pose. For each timeline, KeyAt picks the key in force, Progress eases towards the next
 * one, and the blend helpers move the present value towards that target by the property's weight.
 * Because mixing starts from whatever the pose holds, the order in which several animations are
 * applied matters. Only local pose, slots and draw order change here; world transforms need
 * Skeleton::UpdateWorldTransform afterwards, and event keys are not read.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/skeleton/Skeleton.h"

namespace engine {

namespace {
// Index of the last key at or before `time`, -1 before the first key.
template <typename Key> int KeyAt(const std::vector<Key>& keys, float time) {
    // Needs keys sorted by time. With keys at 0.2, 0.5 and 1, time 0.5 gives 1 and time 0.1 gives
    // -1. Where keys share a time, the last of them wins.
    const auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                        [](float t, const Key& key) { return t < key.time; });
    return static_cast<int>(after - keys.begin()) - 1;
}

// Eased fraction between key `index` and the next one.
template <typename Key> float Progress(const std::vector<Key>& keys, int index, float time) {
    const Key& key = keys[index];
    const float span = keys[index + 1].time - key.time;
    // Guards the division. With an index from KeyAt the next key lies strictly after `time`, so
    // the span is positive; the caller must make sure that next key exists.
    if (span <= 0) return 1;
    return key.curve.Map((time - key.time) / span);
}

// Mixing takes the short way round, so 350 and 10 degrees blend through 0, not 180.
float BlendAngle(float current, float target, float alpha) {
    if (alpha >= 1) return target;
    // The remainder lies between -180 and 180. From 350 to 10 the raw difference of -340 becomes
    // 20, so half weight gives 360, the same direction as 0.
    const float difference = std::remainder(target - current, 360.0f);
    return current + difference * alpha;
}

// At full weight the target is returned as it is, which avoids rounding and keeps weights above 1
// from overshooting.
float Blend(float current, float target, float alpha) {
    return alpha >= 1 ? target : current + (target - current) * alpha;
}

void ApplyBone(const BoneTimeline& timeline, Bone& bone, float time, float alpha) {
    const BoneData& setup = bone.Data();
    const int index = KeyAt(timeline.keys, time);
    float x, y;
    if (index < 0) {
        // The neutral value for the channel, 1 for a factor and 0 for an offset, so the target
        // below comes out as the setup pose.
        x = timeline.channel == BoneChannel::Scale ? 1.0f : 0.0f;
        y = x;
    } else if (index + 1 >= static_cast<int>(timeline.keys.size())) {
        x = timeline.keys[index].x;
        y = timeline.keys[index].y;
    } else {
        const float t = Progress(timeline.keys, index, time);
        const BoneKey& from = timeline.keys[index];
        const BoneKey& to = timeline.keys[index + 1];
        // Rotation keys are interpolated without wrapping, so keys of 0 and 360 make a full turn,
        // passing 180 at t = 0.5. Only the mix with the current pose in BlendAngle takes the short
        // way.
        x = from.x + (to.x - from.x) * t;
        y = from.y + (to.y - from.y) * t;
    }
    switch (timeline.channel) {
    case BoneChannel::Rotate: bone.rotation = BlendAngle(bone.rotation, setup.rotation + x, alpha); break;
    case BoneChannel::Translate:
        bone.x = Blend(bone.x, setup.x + x, alpha);
        bone.y = Blend(bone.y, setup.y + y, alpha);
        break;
    case BoneChannel::Scale:
        // A setup scale of 2 with a key of 1.5 aims for 3.
        bone.scaleX = Blend(bone.scaleX, setup.scaleX * x, alpha);
        bone.scaleY = Blend(bone.scaleY, setup.scaleY * y, alpha);
        break;
    }
}

void ApplyColor(const ColorTimeline& timeline, Slot& slot, float time, float alpha) {
    const int index = KeyAt(timeline.keys, time);
    SkeletonColor target;
    // Colour keys replace the setup colour, unlike bone keys, which are relative to setup.
    if (index < 0) target = slot.Data().color;
    else if (index + 1 >= static_cast<int>(timeline.keys.size())) target = timeline.keys[index].color;
    else {
        const float t = Progress(timeline.keys, index, time);
        target = SkeletonColor::Lerp(timeline.keys[index].color, timeline.keys[index + 1].color, t);
    }
    slot.color = alpha >= 1 ? target : SkeletonColor::Lerp(slot.color, target, alpha);
}
} // namespace

// `touched` must already have room for each property index used here. Entries are only ever set to
// 1, so one vector can gather the marks of several animations.
void ApplyAnimation(const SkeletonAnimation& animation, Skeleton& skeleton, float time, const AnimationBlend& blend,
                    std::vector<uint8_t>& touched) {
    const SkeletonData& data = skeleton.Data();
    const std::span<Bone> bones = skeleton.Bones();
    const std::span<Slot> slots = skeleton.Slots();
    for (const BoneTimeline& timeline : animation.bones) {
        const int property = SkeletonData::BoneProperty(timeline.bone, timeline.channel);
        ApplyBone(timeline, bones[timeline.bone], time, blend.For(property));
        touched[property] = 1;
    }
    for (const ColorTimeline& timeline : animation.colors) {
        const int property = data.SlotColorProperty(timeline.slot);
        ApplyColor(timeline, slots[timeline.slot], time, blend.For(property));
        touched[property] = 1;
    }
    // Discrete properties switch once their weight passes the halfway mark of a crossfade.
    for (const AttachmentTimeline& timeline : animation.attachments) {
        const int property = data.SlotAttachmentProperty(timeline.slot);
        // Marked before the weight test, so the property counts as driven even while its weight is
        // too low to switch it.
        touched[property] = 1;
        if (blend.For(property) < 0.5f) continue;
        Slot& slot = slots[timeline.slot];
        const int index = KeyAt(timeline.keys, time);
        slot.attachment = index < 0 ? slot.Data().attachment : timeline.keys[index].attachment;
    }
    if (!animation.drawOrder.empty()) {
        const int property = data.DrawOrderProperty();
        touched[property] = 1;
        if (blend.For(property) >= 0.5f) {
            const std::span<int> order = skeleton.DrawOrder();
            const int index = KeyAt(animation.drawOrder, time);
            if (index < 0 || animation.drawOrder[index].order.empty()) {
                for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
            } else {
                // The key must list no more slots than the skeleton has, as the copy does not
                // check; the loader accepts only keys that name each slot once.
                std::copy(animation.drawOrder[index].order.begin(), animation.drawOrder[index].order.end(),
                          order.begin());
            }
        }
    }
}

} // namespace engine
