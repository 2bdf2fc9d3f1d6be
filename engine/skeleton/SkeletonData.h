#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonColor.h"

namespace engine {

enum class SkeletonBlendMode : uint8_t { Normal, Additive, Multiply };

struct BoneData {
    std::string name;
    int index = 0;
    int parent = -1; // always an earlier bone, so bones can be updated in order
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, length = 0;
};

struct SlotData {
    std::string name;
    int index = 0;
    int bone = 0;
    SkeletonColor color;
    int attachment = -1; // setup attachment, index into SkeletonData::attachmentNames
    SkeletonBlendMode blend = SkeletonBlendMode::Normal;
};

enum class AttachmentType : uint8_t { Region, Mesh };

struct SkeletonAttachment {
    AttachmentType type = AttachmentType::Region;
    std::string region; // atlas region name
    SkeletonColor color;
    // Region: placement relative to the slot's bone; width/height only when hasSize.
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    float width = 0, height = 0;
    bool hasSize = false;
    // Mesh: x,y pairs in bone space, u,v pairs, and index triples.
    std::vector<float> vertices;
    std::vector<float> uvs;
    std::vector<uint16_t> triangles;
};

struct SkeletonSkin {
    struct Entry {
        int attachment = -1; // index into SkeletonData::attachmentNames
        SkeletonAttachment value;
    };
    std::string name;
    std::vector<std::vector<Entry>> slots; // per slot index

    const SkeletonAttachment* Find(int slot, int attachment) const;
};

struct SkeletonEventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

// Everything a skeleton file declares, checked once at load and shared by every instance.
struct SkeletonData {
    std::string name;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<SkeletonSkin> skins; // skins[0] is "default"
    std::vector<std::string> attachmentNames;
    std::vector<SkeletonEventData> events;
    std::vector<SkeletonAnimation> animations;

    std::map<std::string, int, std::less<>> boneIndex, slotIndex, skinIndex, attachmentIndex, eventIndex,
        animationIndex;

    int FindBone(std::string_view n) const { return Find(boneIndex, n); }
    int FindSlot(std::string_view n) const { return Find(slotIndex, n); }
    int FindSkin(std::string_view n) const { return Find(skinIndex, n); }
    int FindAttachmentName(std::string_view n) const { return Find(attachmentIndex, n); }
    int FindEvent(std::string_view n) const { return Find(eventIndex, n); }
    const SkeletonAnimation* FindAnimation(std::string_view n) const {
        const int i = Find(animationIndex, n);
        return i < 0 ? nullptr : &animations[i];
    }
    // The attachment a slot shows for `attachment` under `skin`, falling back to the default skin.
    const SkeletonAttachment* ResolveAttachment(int skin, int slot, int attachment) const;

    // Pose properties an animation can drive: three per bone, two per slot, one for the draw order.
    int PropertyCount() const { return 3 * static_cast<int>(bones.size()) + 2 * static_cast<int>(slots.size()) + 1; }
    static int BoneProperty(int bone, BoneChannel channel) { return bone * 3 + static_cast<int>(channel); }
    int SlotAttachmentProperty(int slot) const { return static_cast<int>(bones.size()) * 3 + slot * 2; }
    int SlotColorProperty(int slot) const { return SlotAttachmentProperty(slot) + 1; }
    int DrawOrderProperty() const { return PropertyCount() - 1; }

private:
    static int Find(const std::map<std::string, int, std::less<>>& index, std::string_view n) {
        const auto it = index.find(n);
        return it == index.end() ? -1 : it->second;
    }
};

} // namespace engine
