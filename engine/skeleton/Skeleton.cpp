/*
 * Keeps the changeable pose of one skeleton on top of shared setup data and turns it into draw
 * parts. Name-based calls resolve to indices through the data, and a slot holds only an attachment
 * index, which is looked up against the current skin each time it is needed. UpdateWorldTransform
 * combines local pose, overrides and root placement into bone world transforms. CollectDrawParts
 * reads those stored transforms without refreshing them, so a bone or root change shows up only
 * after the update has run again.
 */
#include "engine/skeleton/Skeleton.h"

#include <numeric>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::string Quote(std::string_view text) { return "'" + std::string(text) + "'"; }
} // namespace

// Works on copies of the pose fields, so calling it twice gives the same result. With an animated
// rotation of 30 and an override of 15, Add gives 45, Set gives 15 and None leaves 30. Scale has
// no override and passes straight through.
SkeletonTransform Bone::EffectiveLocal() const {
    float effectiveX = x, effectiveY = y, effectiveRotation = rotation;
    if (positionMode == BoneOverrideMode::Add) effectiveX += positionOverrideX, effectiveY += positionOverrideY;
    else if (positionMode == BoneOverrideMode::Set) effectiveX = positionOverrideX, effectiveY = positionOverrideY;
    if (rotationMode == BoneOverrideMode::Add) effectiveRotation += rotationOverride;
    else if (rotationMode == BoneOverrideMode::Set) effectiveRotation = rotationOverride;
    return SkeletonTransform::FromParts(effectiveX, effectiveY, effectiveRotation, scaleX, scaleY);
}

// The body reads the member because the parameter has been moved from. Each bone keeps a pointer
// to its BoneData, which stays alive through the shared_ptr held here.
Skeleton::Skeleton(std::shared_ptr<const SkeletonData> skeletonData) : data(std::move(skeletonData)) {
    bones.reserve(data->bones.size());
    for (const BoneData& bone : data->bones) bones.emplace_back(bone);
    slots.reserve(data->slots.size());
    for (const SlotData& slot : data->slots) slots.emplace_back(slot);
    drawOrder.resize(slots.size());
    std::iota(drawOrder.begin(), drawOrder.end(), 0);
    // Makes World() usable straight after construction, with the default root placement.
    UpdateWorldTransform();
}

Bone* Skeleton::FindBone(std::string_view name) {
    const int index = data->FindBone(name);
    return index < 0 ? nullptr : &bones[index];
}

Slot* Skeleton::FindSlot(std::string_view name) {
    const int index = data->FindSlot(name);
    return index < 0 ? nullptr : &slots[index];
}

bool Skeleton::SetSkin(std::string_view name) {
    const int index = data->FindSkin(name);
    if (index < 0) {
        Log::Error("skeleton " + Quote(data->name) + ": unknown skin " + Quote(name) + ", keeping " +
                   Quote(SkinName()));
        return false;
    }
    // Slots are left alone: their attachment indices resolve against the new skin on the next
    // lookup.
    skin = index;
    return true;
}

bool Skeleton::SetAttachment(std::string_view slotName, std::string_view attachmentName) {
    Slot* slot = FindSlot(slotName);
    if (slot == nullptr) {
        Log::Error("skeleton " + Quote(data->name) + ": unknown slot " + Quote(slotName));
        return false;
    }
    if (attachmentName.empty()) {
        slot->attachment = -1;
        return true;
    }
    const int attachment = data->FindAttachmentName(attachmentName);
    // Checked against the current skin before the slot is written, so a failed call leaves the
    // slot showing what it did before.
    if (data->ResolveAttachment(skin, slot->Index(), attachment) == nullptr) {
        Log::Error("skeleton " + Quote(data->name) + ": slot " + Quote(slotName) + " has no attachment " +
                   Quote(attachmentName) + " in skin " + Quote(SkinName()));
        return false;
    }
    slot->attachment = attachment;
    return true;
}

bool Skeleton::SetSlotBlend(std::string_view slotName, SkeletonBlendMode blend) {
    Slot* slot = FindSlot(slotName);
    if (slot == nullptr) {
        Log::Error("skeleton " + Quote(data->name) + ": unknown slot " + Quote(slotName));
        return false;
    }
    slot->blend = blend;
    return true;
}

const SkeletonAttachment* Skeleton::Attachment(const Slot& slot) const {
    return data->ResolveAttachment(skin, slot.Index(), slot.attachment);
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (Bone& bone : bones) bone.SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
    for (Slot& slot : slots) slot.SetToSetupPose();
    std::iota(drawOrder.begin(), drawOrder.end(), 0);
}

// Properties are numbered three per bone in BoneChannel order, then two per slot (attachment,
// colour), then the draw order. With 4 bones and 2 slots, 7 is bone 2's translation (7 / 3 = 2, 7
// % 3 = 1), 12 is slot 0's attachment, 15 is slot 1's colour and 16 is the draw order. The number
// must not be negative.
void Skeleton::ResetProperty(int property) {
    const int boneProperties = 3 * static_cast<int>(bones.size());
    if (property < boneProperties) {
        Bone& bone = bones[property / 3];
        const BoneData& setup = bone.Data();
        switch (static_cast<BoneChannel>(property % 3)) {
        case BoneChannel::Rotate: bone.rotation = setup.rotation; break;
        case BoneChannel::Translate: bone.x = setup.x, bone.y = setup.y; break;
        case BoneChannel::Scale: bone.scaleX = setup.scaleX, bone.scaleY = setup.scaleY; break;
        }
        return;
    }
    const int slotProperty = property - boneProperties;
    if (slotProperty < 2 * static_cast<int>(slots.size())) {
        Slot& slot = slots[slotProperty / 2];
        if (slotProperty % 2 == 0) slot.attachment = slot.Data().attachment;
        else slot.color = slot.Data().color;
        return;
    }
    std::iota(drawOrder.begin(), drawOrder.end(), 0);
}

void Skeleton::UpdateWorldTransform() {
    const float signX = flipX ? -1.0f : 1.0f;
    const float signY = flipY ? -1.0f : 1.0f;
    // Flips become negative scale: a root scale of 2 with flipX set enters the transform as -2.
    const SkeletonTransform root =
        SkeletonTransform::FromParts(rootX, rootY, rootRotation, rootScaleX * signX, rootScaleY * signY);
    for (Bone& bone : bones) {
        // One forward pass is enough only if a parent comes before its children in the bone list;
        // otherwise a child would pick up its parent's transform from the previous update.
        const SkeletonTransform& parent = bone.Parent() < 0 ? root : bones[bone.Parent()].world;
        bone.world = parent * bone.EffectiveLocal();
    }
}

void Skeleton::CollectDrawParts(std::vector<SkeletonDrawPart>& out) {
    out.clear();
    // Size the mesh scratch first: the parts keep views into it.
    size_t meshFloats = 0;
    for (const int slotIndex : drawOrder) {
        const SkeletonAttachment* attachment = Attachment(slots[slotIndex]);
        if (attachment != nullptr && attachment->type == AttachmentType::Mesh) {
            meshFloats += attachment->vertices.size();
        }
    }
    // Grows but never shrinks. A resize during the second pass could move the buffer and leave the
    // spans of earlier parts dangling, hence the separate counting pass. The next call overwrites
    // the buffer, so mesh vertices must be used before then.
    if (meshScratch.size() < meshFloats) meshScratch.resize(meshFloats);

    size_t meshCursor = 0;
    for (const int slotIndex : drawOrder) {
        const Slot& slot = slots[slotIndex];
        const SkeletonAttachment* attachment = Attachment(slot);
        if (attachment == nullptr) continue;
        const Bone& bone = bones[slot.BoneIndex()];
        SkeletonDrawPart& part = out.emplace_back();
        part.type = attachment->type;
        part.slot = slot.Name();
        part.region = attachment->region;
        part.color = slot.color * attachment->color * tint;
        part.blend = slot.blend;
        if (attachment->type == AttachmentType::Region) {
            // The attachment's own offset, rotation and scale apply first, in bone space, and the
            // bone's world transform after them.
            part.world = bone.World() *
                         SkeletonTransform::FromParts(attachment->x, attachment->y, attachment->rotation,
                                                      attachment->scaleX, attachment->scaleY);
            part.width = attachment->width;
            part.height = attachment->height;
            part.hasSize = attachment->hasSize;
            continue;
        }
        part.world = bone.World();
        // Each mesh gets its own stretch of the scratch buffer: after a mesh of 8 floats, the next
        // one starts at 8. The vertices written here are already in world space.
        float* target = meshScratch.data() + meshCursor;
        const std::vector<float>& local = attachment->vertices;
        for (size_t i = 0; i + 1 < local.size(); i += 2) {
            bone.LocalToWorld(local[i], local[i + 1], target[i], target[i + 1]);
        }
        part.vertices = std::span<const float>(target, local.size());
        part.uvs = attachment->uvs;
        part.triangles = attachment->triangles;
        meshCursor += local.size();
    }
}

} // namespace engine
