// Reads the "animations" section of a skeleton file.
#include <algorithm>

#include "engine/skeleton/SkeletonLoadContext.h"

namespace engine::skeleton_load {

namespace {

// Reads one animation from JSON into `animation`. Read dispatches the sections, which turn names
// into indices and pass their key arrays to Keys; a callback then fills in each key. Bones, slots,
// skins and events must already be in `data`, since names are looked up there. A false result
// travels straight up and ends the load at the first error.
struct AnimationReader {
    SkeletonData& data;
    LoadContext& context;
    SkeletonAnimation& animation;
    std::string entry; // "animation 'run'"
    // Latest key time seen in any section so far, event keys included. Read uses it as the
    // starting duration and as the lower limit for a given one.
    float lastKey = 0;

    // Checks the shared parts of a key array and hands each key to `read(key, time, keyEntry)`.
    template <typename Read>
    bool Keys(const Json& keys, const std::string& owner, std::string_view field, Read&& read) {
        if (!keys.is_array()) return context.Fail(owner, field, "expected an array of keys");
        float previous = 0;
        for (size_t i = 0; i < keys.size(); ++i) {
            const std::string keyEntry = owner + " " + std::string(field) + " key " + std::to_string(i);
            const Json& key = keys[i];
            if (!key.is_object()) return context.Fail(keyEntry, "", "expected an object");
            float time = 0;
            if (!context.Number(key, "time", time, keyEntry)) return false;
            if (time < 0) return context.Fail(keyEntry, "time", "negative time " + FormatNumber(time));
            // Sorted keys are what the binary search in playback relies on. Equal times pass: with
            // two keys at 0.5, the value eases towards the first and jumps to the second at 0.5.
            if (i > 0 && time < previous) {
                return context.Fail(keyEntry, "time",
                                    "keys out of time order (" + FormatNumber(time) + " after " +
                                        FormatNumber(previous) + ")");
            }
            previous = time;
            lastKey = std::max(lastKey, time);
            // The callback sees a key only after its time has been checked, so it can store the
            // time as it is.
            if (!read(key, time, keyEntry)) return false;
        }
        return true;
    }

    bool BoneChannelKeys(const Json& keys, int bone, BoneChannel channel, const std::string& owner,
                         const std::string& field) {
        // Built on the side and moved into the animation only when every key has been read, so a
        // failed array adds no timeline.
        BoneTimeline timeline{bone, channel, {}};
        const bool ok = Keys(keys, owner, field, [&](const Json& key, float time, const std::string& keyEntry) {
            BoneKey& out = timeline.keys.emplace_back();
            out.time = time;
            // Scale keys multiply the setup scale, so 1 is the value that changes nothing; the
            // other channels add and start from 0.
            if (channel == BoneChannel::Scale) out.x = out.y = 1;
            const bool values = channel == BoneChannel::Rotate ? context.Number(key, "angle", out.x, keyEntry)
                                                               : context.Number(key, "x", out.x, keyEntry) &&
                                                                     context.Number(key, "y", out.y, keyEntry);
            // The curve shapes the stretch from this key to the next, so the last key's curve has
            // no effect on the pose.
            return values && context.Curve(key, out.curve, keyEntry);
        });
        if (!ok) return false;
        // An empty key array leaves neither a timeline nor a `keyed` mark. The two must go
        // together, because AnimationBlend::For treats a marked property as covered by this
        // animation.
        if (!timeline.keys.empty()) {
            animation.keyed[SkeletonData::BoneProperty(bone, channel)] = 1;
            animation.bones.push_back(std::move(timeline));
        }
        return true;
    }

    bool Bones(const Json& bones) {
        if (!bones.is_object()) return context.Fail(entry, "bones", "expected an object of bones");
        for (const auto& [name, timelines] : bones.items()) {
            // Resolved once here, so playback works with plain indices and never searches by name.
            const int bone = data.FindBone(name);
            if (bone < 0) return context.Fail(entry, "bones", "unknown bone '" + name + "'");
            const std::string owner = entry + " " + Entry("bone", name);
            if (!timelines.is_object()) return context.Fail(owner, "", "expected an object of timelines");
            for (const auto& [type, keys] : timelines.items()) {
                BoneChannel channel;
                if (type == "rotate") channel = BoneChannel::Rotate;
                else if (type == "translate") channel = BoneChannel::Translate;
                else if (type == "scale") channel = BoneChannel::Scale;
                else return context.Fail(owner, type, "unknown timeline, expected rotate, translate or scale");
                if (!BoneChannelKeys(keys, bone, channel, owner, type)) return false;
            }
        }
        return true;
    }

    bool AttachmentKeys(const Json& keys, int slot, const std::string& owner) {
        AttachmentTimeline timeline{slot, {}};
        const bool ok = Keys(keys, owner, "attachment", [&](const Json& key, float time, const std::string& keyEntry) {
            AttachmentKey& out = timeline.keys.emplace_back();
            out.time = time;
            const auto name = key.find("name");
            // A missing or null name keeps the default of -1, which hides the slot from this key
            // on.
            if (name == key.end() || name->is_null()) return true;
            if (!name->is_string()) return context.Fail(keyEntry, "name", "expected an attachment name or null");
            const std::string& text = name->get_ref<const std::string&>();
            out.attachment = data.FindAttachmentName(text);
            // One skin that has the attachment for this slot is enough, because the skin can
            // change while the animation plays. If the lookup finds nothing at draw time, the slot
            // is skipped.
            for (const SkeletonSkin& skin : data.skins) {
                if (skin.Find(slot, out.attachment) != nullptr) return true;
            }
            return context.Fail(keyEntry, "name", "unknown attachment '" + text + "' for this slot");
        });
        if (!ok) return false;
        // As with bones, only a timeline that has keys is stored and marked.
        if (!timeline.keys.empty()) {
            animation.keyed[data.SlotAttachmentProperty(slot)] = 1;
            animation.attachments.push_back(std::move(timeline));
        }
        return true;
    }

    bool ColorKeys(const Json& keys, int slot, const std::string& owner) {
        ColorTimeline timeline{slot, {}};
        const bool ok = Keys(keys, owner, "color", [&](const Json& key, float time, const std::string& keyEntry) {
            ColorKey& out = timeline.keys.emplace_back();
            out.time = time;
            // The colour is required, so its absence is reported here instead of leaving the key
            // with a default colour.
            if (!key.contains("color")) return context.Fail(keyEntry, "color", "missing colour");
            return context.Color(key, "color", out.color, keyEntry) && context.Curve(key, out.curve, keyEntry);
        });
        if (!ok) return false;
        if (!timeline.keys.empty()) {
            animation.keyed[data.SlotColorProperty(slot)] = 1;
            animation.colors.push_back(std::move(timeline));
        }
        return true;
    }

    bool Slots(const Json& slots) {
        if (!slots.is_object()) return context.Fail(entry, "slots", "expected an object of slots");
        for (const auto& [name, timelines] : slots.items()) {
            const int slot = data.FindSlot(name);
            if (slot < 0) return context.Fail(entry, "slots", "unknown slot '" + name + "'");
            const std::string owner = entry + " " + Entry("slot", name);
            if (!timelines.is_object()) return context.Fail(owner, "", "expected an object of timelines");
            // Attachment and colour are separate pose properties, so a slot may have either
            // timeline or both.
            for (const auto& [type, keys] : timelines.items()) {
                bool ok;
                if (type == "attachment") ok = AttachmentKeys(keys, slot, owner);
                else if (type == "color") ok = ColorKeys(keys, slot, owner);
                else return context.Fail(owner, type, "unknown timeline, expected attachment or color");
                if (!ok) return false;
            }
        }
        return true;
    }

    // Keys go straight into the animation, as there is one draw order for the whole skeleton. Read
    // sets the `keyed` mark once the sections are done.
    bool DrawOrder(const Json& keys) {
        return Keys(keys, entry, "drawOrder", [&](const Json& key, float time, const std::string& keyEntry) {
            DrawOrderKey& out = animation.drawOrder.emplace_back();
            out.time = time;
            const auto order = key.find("order");
            // An absent or null order leaves the list empty, which ApplyAnimation plays as the
            // setup order.
            if (order == key.end() || order->is_null()) return true;
            const std::string expected = "expected every slot name once, back to front";
            // The right length, together with known names and no repeats below, makes the list a
            // full permutation of the slots. With three slots, naming the first one twice fails on
            // the repeat, where a length check alone would let a slot go missing. ApplyAnimation
            // copies the list over the skeleton's draw order and depends on this.
            if (!order->is_array() || order->size() != data.slots.size()) {
                return context.Fail(keyEntry, "order", expected);
            }
            std::vector<bool> seen(data.slots.size());
            for (const Json& name : *order) {
                const int slot = name.is_string() ? data.FindSlot(name.get_ref<const std::string&>()) : -1;
                if (slot < 0) return context.Fail(keyEntry, "order", "unknown slot " + name.dump() + ", " + expected);
                if (seen[slot]) return context.Fail(keyEntry, "order", "slot " + name.dump() + " twice, " + expected);
                seen[slot] = true;
                out.order.push_back(slot);
            }
            return true;
        });
    }

    bool Events(const Json& keys) {
        return Keys(keys, entry, "events", [&](const Json& key, float time, const std::string& keyEntry) {
            std::string name;
            // The name is needed first, because the declaration it points to supplies the starting
            // values.
            if (!context.Name(key, "name", name, keyEntry)) return false;
            EventKey& out = animation.events.emplace_back();
            out.time = time;
            out.event = data.FindEvent(name);
            if (out.event < 0) {
                return context.Fail(keyEntry, "name", "unknown event '" + name + "' (declare it in events)");
            }
            const SkeletonEventData& declared = data.events[out.event];
            // The key starts from the declared values, and the three reads below are given those
            // fields to fill, so a key need only state what differs.
            out.intValue = declared.intValue;
            out.floatValue = declared.floatValue;
            out.stringValue = declared.stringValue;
            return context.Integer(key, "int", out.intValue, keyEntry) &&
                   context.Number(key, "float", out.floatValue, keyEntry) &&
                   context.String(key, "string", out.stringValue, keyEntry);
        });
    }

    bool Read(const Json& json) {
        if (!json.is_object()) return context.Fail(entry, "", "expected an object");
        // Sized before any section is read, since the timelines write into it by property index.
        // The count comes from the skeleton data, so bones and slots must be complete by now.
        animation.keyed.assign(static_cast<size_t>(data.PropertyCount()), 0);
        for (const auto& [field, value] : json.items()) {
            bool ok = true;
            if (field == "bones") ok = Bones(value);
            else if (field == "slots") ok = Slots(value);
            else if (field == "drawOrder") ok = DrawOrder(value);
            else if (field == "events") ok = Events(value);
            else if (field != "duration") {
                ok = context.Fail(entry, field,
                                  "unknown section, expected bones, slots, drawOrder, events or duration");
            }
            if (!ok) return false;
        }
        if (!animation.drawOrder.empty()) animation.keyed[data.DrawOrderProperty()] = 1;
        // Set before the read so that the last key's time stands unless the file gives another.
        animation.duration = lastKey;
        if (!context.Number(json, "duration", animation.duration, entry)) return false;
        // With the last key at 1.2, a duration of 1 is refused, as that key would lie past the
        // end. A duration of 2 is fine: the pose holds its last keys for the remaining 0.8
        // seconds.
        if (animation.duration < lastKey) {
            return context.Fail(entry, "duration",
                                FormatNumber(animation.duration) + " ends before the last key at " +
                                    FormatNumber(lastKey));
        }
        return true;
    }
};

} // namespace

// A skeleton without an animations section is valid and loads none. On failure, the animations
// read so far and the failing one stay in `data`, so a false result means the data is incomplete.
bool LoadAnimations(const Json& root, SkeletonData& data, LoadContext& context) {
    const auto animations = root.find("animations");
    if (animations == root.end()) return true;
    if (!animations->is_object()) return context.Fail("skeleton", "animations", "expected an object of animations");
    // Reserving up front keeps the loop from moving animations that are already loaded.
    data.animations.reserve(animations->size());
    for (const auto& [name, json] : animations->items()) {
        SkeletonAnimation& animation = data.animations.emplace_back();
        animation.name = name;
        // The reader refers to an element of the vector, and it is gone before the next pass adds
        // another one.
        AnimationReader reader{data, context, animation, Entry("animation", name)};
        if (!reader.Read(json)) return false;
        // Entered only after a successful read. The index is that of the element just added, so
        // the first animation gets 0.
        data.animationIndex.emplace(name, static_cast<int>(data.animations.size()) - 1);
    }
    return true;
}

} // namespace engine::skeleton_load
