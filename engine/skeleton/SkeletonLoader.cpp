/*
 * Builds a SkeletonData from JSON text in stages: bones, slots, skins, events, then animations.
 * Each stage resolves names through the index maps that earlier stages filled, so the order
 * matters. One LoadContext travels through all of them and keeps the message of the check that
 * failed, and the first false ends the load. Half-built data is then dropped, and Failed returns a
 * placeholder skeleton together with the error, so callers get something to draw either way.
 */
#include "engine/skeleton/SkeletonLoader.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/skeleton/SkeletonLoadContext.h"

namespace engine {

using skeleton_load::Entry;
using skeleton_load::Json;
using skeleton_load::LoadContext;

namespace {

// "art/hero.skel.json" gives "hero.skel": both slash styles are cut, then the last extension. A
// dot in first place is kept, so ".hero" stays whole instead of becoming an empty name.
std::string SkeletonNameFromFile(std::string_view file) {
    const size_t slash = file.find_last_of("/\\");
    if (slash != std::string_view::npos) file.remove_prefix(slash + 1);
    const size_t dot = file.rfind('.');
    if (dot != std::string_view::npos && dot > 0) file = file.substr(0, dot);
    return std::string(file);
}

// Reads the bones in file order. A parent is looked up among the bones registered so far, which
// guarantees that its index is lower than the child's and rules out cycles; a bone naming itself
// as parent fails the same way.
bool LoadBones(const Json& root, SkeletonData& data, LoadContext& context) {
    const auto bones = root.find("bones");
    if (bones == root.end() || !bones->is_array() || bones->empty()) {
        return context.Fail("skeleton", "bones", "expected a non-empty array of bones");
    }
    for (size_t i = 0; i < bones->size(); ++i) {
        const Json& json = (*bones)[i];
        // Labels errors by position until the name has been read; after that the name is used.
        const std::string position = "bone #" + std::to_string(i);
        if (!json.is_object()) return context.Fail(position, "", "expected an object");
        BoneData bone;
        bone.index = static_cast<int>(i);
        if (!context.Name(json, "name", bone.name, position)) return false;
        const std::string entry = Entry("bone", bone.name);
        if (data.FindBone(bone.name) >= 0) return context.Fail(entry, "name", "another bone has this name");
        std::string parent;
        if (!context.String(json, "parent", parent, entry)) return false;
        // An absent or empty parent leaves -1, which marks a root. Nothing here limits the file to
        // one root.
        if (!parent.empty()) {
            bone.parent = data.FindBone(parent);
            if (bone.parent < 0) {
                return context.Fail(entry, "parent", "unknown bone '" + parent + "' (parents come first)");
            }
        }
        if (!context.Number(json, "x", bone.x, entry) || !context.Number(json, "y", bone.y, entry) ||
            !context.Number(json, "rotation", bone.rotation, entry) ||
            !context.Number(json, "scaleX", bone.scaleX, entry) ||
            !context.Number(json, "scaleY", bone.scaleY, entry) ||
            !context.Number(json, "length", bone.length, entry)) {
            return false;
        }
        // Registered after the parent lookup, and before the move on the next line takes the name
        // away.
        data.boneIndex.emplace(bone.name, bone.index);
        data.bones.push_back(std::move(bone));
    }
    return true;
}

bool ReadBlend(const Json& json, SkeletonBlendMode& out, LoadContext& context, const std::string& entry) {
    // Preset to the default, because String leaves it alone when the field is absent.
    std::string blend = "normal";
    if (!context.String(json, "blend", blend, entry)) return false;
    if (blend == "normal") out = SkeletonBlendMode::Normal;
    else if (blend == "additive") out = SkeletonBlendMode::Additive;
    else if (blend == "multiply") out = SkeletonBlendMode::Multiply;
    else return context.Fail(entry, "blend", "unknown blend '" + blend + "', expected normal, additive or multiply");
    return true;
}

// Slots are optional, but each one must name a bone that LoadBones has already registered. The
// array order becomes the slot index that skins use for their per-slot lists.
bool LoadSlots(const Json& root, SkeletonData& data, LoadContext& context) {
    const auto slots = root.find("slots");
    if (slots == root.end()) return true;
    if (!slots->is_array()) return context.Fail("skeleton", "slots", "expected an array of slots");
    for (size_t i = 0; i < slots->size(); ++i) {
        const Json& json = (*slots)[i];
        const std::string position = "slot #" + std::to_string(i);
        if (!json.is_object()) return context.Fail(position, "", "expected an object");
        SlotData slot;
        slot.index = static_cast<int>(i);
        if (!context.Name(json, "name", slot.name, position)) return false;
        const std::string entry = Entry("slot", slot.name);
        if (data.FindSlot(slot.name) >= 0) return context.Fail(entry, "name", "another slot has this name");
        std::string bone;
        if (!context.Name(json, "bone", bone, entry)) return false;
        slot.bone = data.FindBone(bone);
        if (slot.bone < 0) return context.Fail(entry, "bone", "unknown bone '" + bone + "'");
        if (!context.Color(json, "color", slot.color, entry) || !ReadBlend(json, slot.blend, context, entry)) {
            return false;
        }
        const auto attachment = json.find("attachment");
        // Null means the same as leaving the field out: the slot starts with no attachment, index
        // -1.
        if (attachment != json.end() && !attachment->is_null()) {
            if (!attachment->is_string()) return context.Fail(entry, "attachment", "expected a string or null");
            // Checked against the skins once they are read.
            slot.attachment = skeleton_load::InternAttachmentName(data, attachment->get<std::string>());
        }
        data.slotIndex.emplace(slot.name, slot.index);
        data.slots.push_back(std::move(slot));
    }
    return true;
}

// Reads a required array, unlike the optional fields in LoadContext. Values are appended, so the
// caller must pass an empty vector.
bool ReadFloatArray(const Json& json, const char* field, std::vector<float>& out, LoadContext& context,
                    const std::string& entry) {
    const auto it = json.find(field);
    if (it == json.end() || !it->is_array()) return context.Fail(entry, field, "expected an array of numbers");
    for (const Json& value : *it) {
        if (!value.is_number() || std::fabs(value.get<double>()) > std::numeric_limits<float>::max()) {
            return context.Fail(entry, field, "expected an array of numbers");
        }
        out.push_back(static_cast<float>(value.get<double>()));
    }
    return true;
}

bool ReadMesh(const Json& json, SkeletonAttachment& mesh, LoadContext& context, const std::string& entry) {
    if (!ReadFloatArray(json, "vertices", mesh.vertices, context, entry)) return false;
    if (!ReadFloatArray(json, "uvs", mesh.uvs, context, entry)) return false;
    const size_t vertexCount = mesh.vertices.size() / 2;
    // The remainder is tested as well because the division hides an odd value: 7 numbers would
    // count as 3 vertices with one left over. The upper limit keeps the highest index at 65534,
    // which fits the uint16_t triangles.
    if (mesh.vertices.size() % 2 != 0 || vertexCount < 3 || vertexCount > 65535) {
        return context.Fail(entry, "vertices", "expected 3 to 65535 x,y pairs");
    }
    if (mesh.uvs.size() != mesh.vertices.size()) return context.Fail(entry, "uvs", "expected one u,v pair per vertex");
    const auto triangles = json.find("triangles");
    if (triangles == json.end() || !triangles->is_array() || triangles->empty() || triangles->size() % 3 != 0) {
        return context.Fail(entry, "triangles", "expected vertex index triples");
    }
    // Every index must point at an existing vertex; with 4 vertices, 0 to 3 pass and 4 fails. This
    // also makes the narrowing cast below lossless.
    for (const Json& index : *triangles) {
        if (!index.is_number_integer() || index.get<long long>() < 0 ||
            index.get<long long>() >= static_cast<long long>(vertexCount)) {
            return context.Fail(entry, "triangles", "expected vertex indices below " + std::to_string(vertexCount));
        }
        mesh.triangles.push_back(static_cast<uint16_t>(index.get<long long>()));
    }
    return true;
}

bool ReadAttachment(const Json& json, const std::string& name, SkeletonAttachment& out, LoadContext& context,
                    const std::string& entry) {
    if (!json.is_object()) return context.Fail(entry, "", "expected an object");
    std::string type = "region";
    // Set before the read, so an attachment without a "region" field uses its own name as the
    // region.
    out.region = name;
    if (!context.String(json, "type", type, entry) || !context.String(json, "region", out.region, entry) ||
        !context.Color(json, "color", out.color, entry)) {
        return false;
    }
    // A mesh returns here, so placement and size fields in its JSON are not read and keep their
    // defaults.
    if (type == "mesh") {
        out.type = AttachmentType::Mesh;
        return ReadMesh(json, out, context, entry);
    }
    if (type != "region") return context.Fail(entry, "type", "unknown type '" + type + "', expected region or mesh");
    if (!context.Number(json, "x", out.x, entry) || !context.Number(json, "y", out.y, entry) ||
        !context.Number(json, "rotation", out.rotation, entry) ||
        !context.Number(json, "scaleX", out.scaleX, entry) || !context.Number(json, "scaleY", out.scaleY, entry)) {
        return false;
    }
    // Both or neither: with a single one the error names the field that is absent. With neither,
    // hasSize stays false and the renderer falls back to the region's own size.
    const bool hasWidth = json.contains("width"), hasHeight = json.contains("height");
    if (hasWidth != hasHeight) {
        return context.Fail(entry, hasWidth ? "height" : "width", "width and height go together");
    }
    out.hasSize = hasWidth;
    return context.Number(json, "width", out.width, entry) && context.Number(json, "height", out.height, entry);
}

// Fills one skin from an object of slots, each holding an object of attachments. The caller must
// already have sized skin.slots to the slot count, since it is indexed directly below. Slot names
// must exist, while a new attachment name is simply added to the shared list.
bool LoadSkin(const std::string& name, const Json& json, SkeletonSkin& skin, SkeletonData& data,
              LoadContext& context) {
    const std::string entry = Entry("skin", name);
    if (!json.is_object()) return context.Fail(entry, "", "expected an object of slots");
    for (const auto& [slotName, attachments] : json.items()) {
        const int slot = data.FindSlot(slotName);
        if (slot < 0) return context.Fail(entry, slotName, "unknown slot '" + slotName + "'");
        const std::string slotEntry = entry + " " + Entry("slot", slotName);
        if (!attachments.is_object()) return context.Fail(slotEntry, "", "expected an object of attachments");
        for (const auto& [attachmentName, attachment] : attachments.items()) {
            SkeletonSkin::Entry stored;
            stored.attachment = skeleton_load::InternAttachmentName(data, attachmentName);
            const std::string attachmentEntry = slotEntry + " " + Entry("attachment", attachmentName);
            if (!ReadAttachment(attachment, attachmentName, stored.value, context, attachmentEntry)) return false;
            skin.slots[slot].push_back(std::move(stored));
        }
    }
    return true;
}

bool LoadSkins(const Json& root, SkeletonData& data, LoadContext& context) {
    // The default skin exists at index 0 even when the file has no skins, because
    // ResolveAttachment falls back to it.
    data.skins.resize(1);
    data.skins[0].name = "default";
    data.skins[0].slots.resize(data.slots.size());
    data.skinIndex.emplace("default", 0);
    const auto skins = root.find("skins");
    if (skins == root.end()) return true;
    if (!skins->is_object()) return context.Fail("skeleton", "skins", "expected an object of skins");
    if (const auto fallback = skins->find("default"); fallback != skins->end()) {
        if (!LoadSkin("default", *fallback, data.skins[0], data, context)) return false;
    }
    // The JSON object iterates its keys in sorted order, so skins "b" and "a" get indices 2 and 1
    // whatever their order in the file. The default skin was read above and is skipped.
    for (const auto& [name, json] : skins->items()) {
        if (name == "default") continue;
        SkeletonSkin skin;
        skin.name = name;
        skin.slots.resize(data.slots.size());
        if (!LoadSkin(name, json, skin, data, context)) return false;
        // The size before the push is the index the skin is about to get.
        data.skinIndex.emplace(name, static_cast<int>(data.skins.size()));
        data.skins.push_back(std::move(skin));
    }
    // This has to wait until all skins are read, because a setup attachment may exist in any one
    // of them. A slot whose attachment is found solely in a non-default skin passes, and resolves
    // to nothing under the default skin.
    for (const SlotData& slot : data.slots) {
        if (slot.attachment < 0) continue;
        bool found = false;
        for (const SkeletonSkin& skin : data.skins) found = found || skin.Find(slot.index, slot.attachment) != nullptr;
        if (!found) {
            return context.Fail(Entry("slot", slot.name), "attachment",
                                "no skin has attachment '" + data.attachmentNames[slot.attachment] + "' for this slot");
        }
    }
    return true;
}

// Events hold default values for their three payload fields; those absent from the file stay 0 or
// empty. As with skins, indices follow the sorted names.
bool LoadEvents(const Json& root, SkeletonData& data, LoadContext& context) {
    const auto events = root.find("events");
    if (events == root.end()) return true;
    if (!events->is_object()) return context.Fail("skeleton", "events", "expected an object of events");
    for (const auto& [name, json] : events->items()) {
        const std::string entry = Entry("event", name);
        if (!json.is_object()) return context.Fail(entry, "", "expected an object");
        SkeletonEventData event;
        event.name = name;
        if (!context.Integer(json, "int", event.intValue, entry) ||
            !context.Number(json, "float", event.floatValue, entry) ||
            !context.String(json, "string", event.stringValue, entry)) {
            return false;
        }
        data.eventIndex.emplace(name, static_cast<int>(data.events.size()));
        data.events.push_back(std::move(event));
    }
    return true;
}

SkeletonLoadResult Failed(std::string error, std::string_view file) {
    // Logged first, because the next line moves the string into the result.
    Log::Error(error);
    return {MakePlaceholderSkeleton(SkeletonNameFromFile(file)), std::move(error)};
}

} // namespace

// Builds by hand what the loaders would produce, so the same links must hold: the slot sits on
// bone 0, its attachment 0 is the first attachment name, and the default skin has an entry for
// that pair. Each index map entry is 0 to match. It has no events or animations, so looking one up
// by name finds nothing.
std::shared_ptr<const SkeletonData> MakePlaceholderSkeleton(std::string_view name) {
    auto data = std::make_shared<SkeletonData>();
    data->name = std::string(name);
    data->bones.emplace_back().name = "root";
    data->boneIndex.emplace("root", 0);
    SlotData slot;
    slot.name = "placeholder";
    slot.attachment = 0;
    data->slots.push_back(slot);
    data->slotIndex.emplace(slot.name, 0);
    data->attachmentNames.emplace_back(kMissingSkeletonRegion);
    data->attachmentIndex.emplace(std::string(kMissingSkeletonRegion), 0);
    SkeletonSkin skin;
    skin.name = "default";
    skin.slots.resize(1);
    // The 0 is the attachment name index, equal to slot.attachment above, so Find matches it.
    skin.slots[0].push_back({0, SkeletonAttachment{}});
    skin.slots[0][0].value.region = std::string(kMissingSkeletonRegion);
    data->skins.push_back(std::move(skin));
    data->skinIndex.emplace("default", 0);
    return data;
}

SkeletonLoadResult ParseSkeletonJson(std::string_view text, std::string_view file) {
    // The last argument turns exceptions off; bad text yields a discarded value, tested below.
    const Json root = Json::parse(text.begin(), text.end(), nullptr, false);
    LoadContext context(file);
    if (root.is_discarded() || !root.is_object()) {
        context.Fail("document", "", root.is_discarded() ? "not valid JSON" : "expected a JSON object");
        return Failed(context.Error(), file);
    }
    auto data = std::make_shared<SkeletonData>();
    data->name = SkeletonNameFromFile(file);
    // The || chain runs the stages in order and skips the rest after a failure. Slots look up
    // bones and skins look up slots, so moving a stage forward would make valid names look
    // unknown.
    if (!LoadBones(root, *data, context) || !LoadSlots(root, *data, context) || !LoadSkins(root, *data, context) ||
        !LoadEvents(root, *data, context) || !skeleton_load::LoadAnimations(root, *data, context)) {
        return Failed(context.Error(), file);
    }
    // The empty error string is what makes Ok return true.
    return {std::move(data), {}};
}

SkeletonLoadResult LoadSkeletonFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // No LoadContext exists yet, so the message is written out in the same "file: entry: problem"
    // form.
    if (!in) return Failed(path + ": document: cannot read the file", path);
    std::ostringstream text;
    // An empty file leaves the text empty, which the parser then reports as not valid JSON.
    text << in.rdbuf();
    return ParseSkeletonJson(text.str(), path);
}

} // namespace engine
