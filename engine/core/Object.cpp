/*
 * Gives objects ids made of a slot index and a generation, so a handle can find its object or
 * learn that it is gone. Construction takes a slot, or binds one reserved beforehand for a copy,
 * and destruction frees it. Reserved ids reach the copy through a stack of CloneContext objects,
 * of which only the innermost is consulted.
 */
#include "engine/core/Object.h"

#include <cassert>

namespace engine {
namespace {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
    bool inUse = false;
};
struct Registry {
    std::vector<Slot> slots = std::vector<Slot>(1); // index 0 is never used
    std::vector<uint32_t> freeList;
    size_t live = 0;
};
Registry& Reg() {
    static Registry registry;
    return registry;
}
CloneContext*& ActiveClone() {
    static CloneContext* context = nullptr;
    return context;
}
} // namespace

// A reserved slot has no object yet, so Find returns null and LiveCount ignores it until Bind. The
// first id is {1, 1}; once released and reused, the slot yields {1, 2} and the old handle finds
// nothing.
ObjectId ObjectRegistry::Reserve() {
    Registry& r = Reg();
    uint32_t index;
    if (!r.freeList.empty()) {
        index = r.freeList.back();
        r.freeList.pop_back();
    } else {
        index = static_cast<uint32_t>(r.slots.size());
        r.slots.emplace_back();
    }
    r.slots[index].inUse = true;
    r.slots[index].object = nullptr;
    return {index, r.slots[index].generation};
}

ObjectId ObjectRegistry::Allocate(Object* object) {
    ObjectId id = Reserve();
    Bind(id, object);
    return id;
}

void ObjectRegistry::Bind(ObjectId id, Object* object) {
    Registry& r = Reg();
    assert(id.index < r.slots.size() && r.slots[id.index].generation == id.generation);
    r.slots[id.index].object = object;
    ++r.live;
}

void ObjectRegistry::Release(ObjectId id) {
    Registry& r = Reg();
    if (id.IsNull() || id.index >= r.slots.size()) return;
    Slot& slot = r.slots[id.index];
    if (slot.generation != id.generation || !slot.inUse) return;
    // An id reserved but never bound was not counted.
    if (slot.object != nullptr) --r.live;
    slot.object = nullptr;
    slot.inUse = false;
    if (++slot.generation == 0) slot.generation = 1; // zero means null
    r.freeList.push_back(id.index);
}

Object* ObjectRegistry::Find(ObjectId id) {
    Registry& r = Reg();
    if (id.IsNull() || id.index >= r.slots.size()) return nullptr;
    const Slot& slot = r.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

size_t ObjectRegistry::LiveCount() { return Reg().live; }

CloneContext::CloneContext(std::unordered_map<uint64_t, ObjectId> mapping)
    : map(std::move(mapping)), previous(ActiveClone()) {
    ActiveClone() = this;
}
CloneContext::~CloneContext() { ActiveClone() = previous; }

// Ids outside the copied subtree come back unchanged, so references to outside objects keep their
// target.
ObjectId CloneContext::Remap(ObjectId original) {
    CloneContext* context = ActiveClone();
    if (context == nullptr || original.IsNull()) return original;
    auto it = context->map.find(Key(original));
    return it == context->map.end() ? original : it->second;
}

ObjectId CloneContext::ReservedFor(ObjectId original) {
    CloneContext* context = ActiveClone();
    if (context == nullptr) return {};
    auto it = context->map.find(Key(original));
    return it == context->map.end() ? ObjectId{} : it->second;
}

Object::Object() : id(ObjectRegistry::Allocate(this)) {}

// With {5, 1} mapped to {9, 1}, the copy of that object takes {9, 1}, the same id Ref gets from
// Remap.
Object::Object(const Object& other) {
    const ObjectId reserved = CloneContext::ReservedFor(other.id);
    if (reserved.IsNull()) {
        id = ObjectRegistry::Allocate(this);
    } else {
        id = reserved;
        ObjectRegistry::Bind(id, this);
    }
}

// The base destructor runs last, so the id still resolves while derived destructors run.
Object::~Object() { ObjectRegistry::Release(id); }

} // namespace engine
