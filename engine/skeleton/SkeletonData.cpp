/*
 * Finds what a slot draws by scanning one skin's entries for that slot, first in the chosen skin
 * and then in the default one.
 */
#include "engine/skeleton/SkeletonData.h"

namespace engine {

const SkeletonAttachment* SkeletonSkin::Find(int slot, int attachment) const {
    if (slot < 0 || slot >= static_cast<int>(slots.size())) return nullptr;
    for (const Entry& entry : slots[slot]) {
        if (entry.attachment == attachment) return &entry.value;
    }
    return nullptr;
}

const SkeletonAttachment* SkeletonData::ResolveAttachment(int skin, int slot, int attachment) const {
    if (attachment < 0 || skins.empty()) return nullptr;
    // Skin 0 and out-of-range skins skip this step and go straight to the fallback.
    if (skin > 0 && skin < static_cast<int>(skins.size())) {
        if (const SkeletonAttachment* found = skins[skin].Find(slot, attachment)) return found;
    }
    return skins[0].Find(slot, attachment);
}

} // namespace engine
