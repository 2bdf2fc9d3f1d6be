#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

// An id with a generation: null when the generation is zero, stale once its object is gone.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;
    constexpr bool IsNull() const { return generation == 0; }
    constexpr bool operator==(const ObjectId&) const = default;
};

class Object;

// Maps ids to live objects so that a handle can test liveness without holding a pointer.
class ObjectRegistry {
public:
    static ObjectId Allocate(Object* object);
    static ObjectId Reserve();
    static void Bind(ObjectId id, Object* object);
    static void Release(ObjectId id);
    static Object* Find(ObjectId id);
    static size_t LiveCount();
};

// While a subtree is being copied, ids of the original map to ids reserved for the copy,
// so references inside the subtree point at the copy (as engines do for templates).
class CloneContext {
public:
    explicit CloneContext(std::unordered_map<uint64_t, ObjectId> mapping);
    ~CloneContext();
    CloneContext(const CloneContext&) = delete;
    CloneContext& operator=(const CloneContext&) = delete;

    static ObjectId Remap(ObjectId original);
    // The id reserved for the copy of `original`, or null outside a clone.
    static ObjectId ReservedFor(ObjectId original);
    static uint64_t Key(ObjectId id) { return (uint64_t(id.index) << 32) | id.generation; }

private:
    std::unordered_map<uint64_t, ObjectId> map;
    CloneContext* previous;
};

// Base of everything a handle can point at: scene nodes and components.
class Object {
public:
    virtual ~Object();
    ObjectId GetId() const { return id; }

protected:
    Object();
    Object(const Object& other);
    Object& operator=(const Object&) { return *this; } // identity is never copied

private:
    ObjectId id;
};

} // namespace engine
