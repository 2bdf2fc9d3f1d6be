#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vec.h"
#include "engine/physics2d/Geometry.h"

namespace engine {

class Collider;
class Rigidbody2D;
class World;

struct RaycastHit {
    Collider* collider = nullptr;
    float distance = 0;
    Vec2 point;
};

// Our small 2D trigger layer, stepped once a frame before the updates (scaled time): bodies move
// by their velocity (gravity for dynamic ones), then every pair of enabled colliders of which at
// least one has a moving body is tested, and the pairs that began or stopped touching are told.
// A collider that is disabled or destroyed tells its partners it left, at once.
class Physics2D {
public:
    explicit Physics2D(World& world);
    ~Physics2D();
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    // Adds the stepper to world.preUpdate; the world owns it. Calling again returns the same one.
    static Physics2D& Install(World& world);
    static Physics2D* Find(const World& world);
    static Physics2D* Current(); // of World::Current(), null when none is installed

    Vec2 gravity{0, -9.81f};

    void Step(float dt);
    // The nearest collider that a ray (any direction length) meets within maxDistance.
    std::optional<RaycastHit> Raycast(Vec2 origin, Vec2 direction, float maxDistance,
                                      const std::function<bool(const Collider&)>& filter = {}) const;
    bool AreTouching(const Collider& a, const Collider& b) const;
    size_t ContactCount() const { return contacts.size(); }

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody2D& body);
    void Remove(Rigidbody2D& body);

private:
    using PairKey = std::pair<uint64_t, uint64_t>;
    struct Contact {
        Ref<Collider> a, b;
    };
    using Keyed = std::pair<PairKey, Contact>; // kept sorted by key: pairs are told in key order
    struct Entry {
        Collider* collider;
        const Rigidbody2D* body;
        size_t first, count; // its pieces
        Vec2 low, high;      // bounds, rims included
    };
    static PairKey KeyOf(const Collider& a, const Collider& b);
    const Keyed* FindContact(const PairKey& key) const;
    void MoveBodies(float dt);
    void FindContacts();

    World& world;
    std::vector<Ref<Collider>> colliders;
    std::vector<Ref<Rigidbody2D>> bodies;
    std::vector<Keyed> contacts;
    // Room for a step's work, kept from step to step so that play does not touch the heap.
    std::vector<std::pair<uint64_t, Vec2>> moved; // sorted by body key
    std::vector<ShapePiece> pieces;
    std::vector<Entry> entries;
    std::vector<Keyed> found;
    std::vector<Contact> entered, left;
};

} // namespace engine
