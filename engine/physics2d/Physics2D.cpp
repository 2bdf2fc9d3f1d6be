/*
 * Keeps one trigger simulation per world and steps it: bodies move, live colliders are turned into
 * pieces and tested pair by pair, and the sorted result is compared with the previous step's to
 * find the pairs that began or ended. Colliders and bodies enter and leave through Add and Remove,
 * and removing a collider reports its exits without waiting for a step. Handlers are called after
 * the contact list has been updated, so what they query or switch off acts on the current state.
 */
#include "engine/physics2d/Physics2D.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics2d/Collider.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine {
namespace {
// Maps worlds to their physics without owning either; the constructor adds an entry and the
// destructor takes it out. Being a local static, the list is built on first use.
std::vector<std::pair<const World*, Physics2D*>>& Installed() {
    static std::vector<std::pair<const World*, Physics2D*>> all;
    return all;
}

uint64_t KeyOfId(ObjectId id) { return CloneContext::Key(id); }

// A node waiting to be destroyed already counts as gone, even while its collider is still enabled.
bool Live(const Collider* c) {
    return c != nullptr && c->IsActiveAndEnabled() && !c->GetNode()->IsPendingDestroy();
}

// Handlers may switch anything off, so the list is taken first and each is checked before its call.
// A node's few components are listed on the stack: contacts begin and end many times a second.
void Tell(Node* node, Collider& other, bool enter) {
    if (node == nullptr) return;
    const auto& components = node->GetComponents();
    constexpr size_t kOnStack = 16;
    std::array<Ref<Component>, kOnStack> onStack;
    std::vector<Ref<Component>> onHeap;
    // The count is fixed before any handler runs, so components added by a handler are not called
    // in this round.
    const size_t n = components.size();
    Ref<Component>* handlers = onStack.data();
    if (n > kOnStack) {
        onHeap.resize(n);
        handlers = onHeap.data();
    }
    for (size_t i = 0; i < n; ++i) handlers[i] = components[i].get();
    for (size_t i = 0; i < n; ++i) {
        Component* c = handlers[i].Get();
        if (c == nullptr || !c->IsActiveAndEnabled()) continue;
        if (enter) c->OnTriggerEnter(other);
        else c->OnTriggerExit(other);
    }
}

void TellBoth(Collider& self, Collider& other, bool enter) {
    Node* node = self.GetNode();
    Tell(node, other, enter);
    Rigidbody2D* body = self.GetAttachedBody();
    // The body's node is told only when it is a different node, or the same components would hear
    // twice. The second Live check is there because the first round of handlers may have switched
    // this collider off.
    if (body != nullptr && body->GetNode() != node && Live(&self)) Tell(body->GetNode(), other, enter);
}
} // namespace

Physics2D::Physics2D(World& world_) : world(world_) { Installed().emplace_back(&world, this); }

Physics2D::~Physics2D() {
    auto& all = Installed();
    all.erase(std::remove_if(all.begin(), all.end(), [this](const auto& e) { return e.second == this; }), all.end());
}

Physics2D& Physics2D::Install(World& world) {
    if (Physics2D* existing = Find(world)) return *existing;
    // The callback holds the shared pointer, so the physics lives as long as its entry in
    // preUpdate. The constructor has registered it by then, which is how a second call finds it.
    auto physics = std::make_shared<Physics2D>(world);
    world.preUpdate.push_back([physics] { physics->Step(Time::DeltaTime()); });
    return *physics;
}

Physics2D* Physics2D::Find(const World& world) {
    for (const auto& [owner, physics] : Installed()) {
        if (owner == &world) return physics;
    }
    return nullptr;
}

Physics2D* Physics2D::Current() { return World::Exists() ? Find(World::Current()) : nullptr; }

Physics2D::PairKey Physics2D::KeyOf(const Collider& a, const Collider& b) {
    // The smaller key goes first, so a pair has one key whichever way round it is given: 9 and 4
    // make {4, 9}, as do 4 and 9.
    const uint64_t x = KeyOfId(a.GetId()), y = KeyOfId(b.GetId());
    return x < y ? PairKey{x, y} : PairKey{y, x};
}

const Physics2D::Keyed* Physics2D::FindContact(const PairKey& key) const {
    // The binary search needs contacts sorted by key: FindContacts sorts the list before Step
    // swaps it in, and Remove keeps the order of what stays.
    auto it = std::lower_bound(contacts.begin(), contacts.end(), key,
                               [](const Keyed& e, const PairKey& k) { return e.first < k; });
    return it != contacts.end() && it->first == key ? &*it : nullptr;
}

void Physics2D::Add(Collider& collider) {
    // Adding twice changes nothing, so a collider is not tested against itself or told twice.
    for (const auto& ref : colliders) {
        if (ref.Get() == &collider) return;
    }
    colliders.emplace_back(&collider);
}

void Physics2D::Remove(Collider& collider) {
    colliders.erase(std::remove_if(colliders.begin(), colliders.end(),
                                   [&](const Ref<Collider>& r) { return r.Get() == &collider || !r; }),
                    colliders.end());
    // Partners are collected first and told once the contacts are erased. A handler may switch off
    // another collider and come back into Remove, which must not happen in the middle of this
    // walk.
    std::vector<Ref<Collider>> partners;
    contacts.erase(std::remove_if(contacts.begin(), contacts.end(),
                                  [&](const Keyed& e) {
                                      const Contact& c = e.second;
                                      if (c.a.Get() != &collider && c.b.Get() != &collider) return false;
                                      partners.push_back(c.a.Get() == &collider ? c.b : c.a);
                                      return true;
                                  }),
                   contacts.end());
    for (const Ref<Collider>& partner : partners) {
        // The partner hears of the exit from here; the collider being removed gets no call of its
        // own.
        if (Live(partner.Get())) TellBoth(*partner, collider, false);
    }
}

void Physics2D::Add(Rigidbody2D& body) {
    for (const auto& ref : bodies) {
        if (ref.Get() == &body) return;
    }
    bodies.emplace_back(&body);
}

void Physics2D::Remove(Rigidbody2D& body) {
    bodies.erase(std::remove_if(bodies.begin(), bodies.end(),
                                [&](const Ref<Rigidbody2D>& r) { return r.Get() == &body || !r; }),
                 bodies.end());
}

void Physics2D::MoveBodies(float dt) {
    moved.clear();
    bodies.erase(std::remove_if(bodies.begin(), bodies.end(), [](const Ref<Rigidbody2D>& r) { return !r; }),
                 bodies.end());
    for (const Ref<Rigidbody2D>& ref : bodies) {
        Rigidbody2D* body = ref.Get();
        if (body == nullptr || !body->IsActiveAndEnabled() || body->bodyType == Rigidbody2D::BodyType::Static) continue;
        Node& node = body->Owner();
        if (!body->freezePosition) {
            // Velocity changes before the position does, so gravity already counts in this step:
            // from rest, with gravity -9.81, scale 1 and dt 0.1, velocity.y becomes -0.981 and the
            // body moves by -0.0981. A frozen position also stops gravity from building up speed.
            if (body->bodyType == Rigidbody2D::BodyType::Dynamic) body->velocity += gravity * (body->gravityScale * dt);
            const Vec2 step = body->velocity * dt;
            if (step.x != 0 || step.y != 0) {
                node.SetPosition(node.GetPosition() + Vec3(step));
                // The step is noted so that FindContacts can sweep the body's circles back over
                // it; a body without an entry has no sweep.
                moved.emplace_back(KeyOfId(body->GetId()), step);
            }
        }
        if (!body->freezeRotation) node.localRotation += body->angularVelocity * dt;
    }
    // FindContacts looks bodies up here by binary search.
    std::sort(moved.begin(), moved.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
}

// Into `found`, sorted by key.
void Physics2D::FindContacts() {
    pieces.clear();
    entries.clear();
    found.clear();
    for (const Ref<Collider>& ref : colliders) {
        Collider* collider = ref.Get();
        if (!Live(collider)) continue;
        const Rigidbody2D* body = collider->GetAttachedBody();
        // A switched-off body was not moved, so its colliders are treated as static shapes.
        if (body != nullptr && !body->IsActiveAndEnabled()) body = nullptr;
        Vec2 sweep;
        if (body != nullptr) {
            const uint64_t key = KeyOfId(body->GetId());
            auto it = std::lower_bound(moved.begin(), moved.end(), key,
                                       [](const auto& m, uint64_t k) { return m.first < k; });
            if (it != moved.end() && it->first == key) sweep = it->second;
        }
        // The bounds start inside out, so the first point sets both corners. Pieces are remembered
        // by index because the shared vector may reallocate as more are added.
        Entry e{collider, body, pieces.size(), 0, {INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
        collider->GetPieces(pieces, sweep);
        e.count = pieces.size() - e.first;
        for (size_t i = e.first; i < pieces.size(); ++i) {
            const ShapePiece& p = pieces[i];
            for (int k = 0; k < p.count; ++k) {
                e.low = {std::min(e.low.x, p.points[k].x - p.radius), std::min(e.low.y, p.points[k].y - p.radius)};
                e.high = {std::max(e.high.x, p.points[k].x + p.radius), std::max(e.high.y, p.points[k].y + p.radius)};
            }
        }
        if (e.count > 0) entries.push_back(e);
    }
    auto moving = [](const Entry& e) { return e.body != nullptr && e.body->bodyType != Rigidbody2D::BodyType::Static; };
    for (size_t i = 0; i < entries.size(); ++i) {
        for (size_t j = i + 1; j < entries.size(); ++j) {
            const Entry& a = entries[i];
            const Entry& b = entries[j];
            if (!moving(a) && !moving(b)) continue;
            // This also needs the null check: two colliders without a body share none.
            if (a.body != nullptr && a.body == b.body) continue; // parts of one body
            // Cheap rejection before the piece tests. Bounds that just touch go on, as Overlaps
            // counts touching as contact.
            if (a.low.x > b.high.x || b.low.x > a.high.x || a.low.y > b.high.y || b.low.y > a.high.y) continue;
            bool touch = false;
            for (size_t p = a.first; p < a.first + a.count && !touch; ++p) {
                for (size_t q = b.first; q < b.first + b.count && !touch; ++q) touch = Overlaps(pieces[p], pieces[q]);
            }
            if (touch) found.push_back({KeyOf(*a.collider, *b.collider), Contact{a.collider, b.collider}});
        }
    }
    // Step's walk and, after the swap, FindContact depend on this order.
    std::sort(found.begin(), found.end(), [](const Keyed& x, const Keyed& y) { return x.first < y.first; });
}

void Physics2D::Step(float dt) {
    MoveBodies(dt);
    colliders.erase(std::remove_if(colliders.begin(), colliders.end(), [](const Ref<Collider>& r) { return !r; }),
                    colliders.end());
    FindContacts();
    // Both lists are sorted by key: one walk finds the pairs that began and the pairs that ended.
    entered.clear();
    left.clear();
    auto now = found.begin(), was = contacts.begin();
    // With {1,2}, {3,4} before and {3,4}, {5,6} now, {1,2} is put in left, {3,4} advances both
    // sides and is not told again, and {5,6} is put in entered.
    while (now != found.end() || was != contacts.end()) {
        if (was == contacts.end() || (now != found.end() && now->first < was->first)) {
            entered.push_back((now++)->second);
        } else if (now == found.end() || was->first < now->first) {
            left.push_back((was++)->second);
        } else {
            ++now;
            ++was;
        }
    }
    // Swapped before any handler runs, so AreTouching and Remove work on the new contacts; found
    // takes the old storage for reuse.
    contacts.swap(found);
    for (const Contact& c : left) {
        Collider* a = c.a.Get();
        Collider* b = c.b.Get();
        if (a == nullptr || b == nullptr) continue;
        if (Live(a)) TellBoth(*a, *b, false);
        // Both are checked again, since the handlers of the first call may have switched either
        // one off.
        if (Live(b) && Live(a)) TellBoth(*b, *a, false);
    }
    for (const Contact& c : entered) {
        // An earlier handler may have parted them (switched one off): then nothing is said.
        Collider* a = c.a.Get();
        Collider* b = c.b.Get();
        if (a == nullptr || b == nullptr || FindContact(KeyOf(*a, *b)) == nullptr) continue;
        if (Live(a) && Live(b)) TellBoth(*a, *b, true);
        // The first call may have ended the contact, in which case Remove has erased it and b is
        // not told of an entry.
        if (Live(a) && Live(b) && FindContact(KeyOf(*a, *b)) != nullptr) TellBoth(*b, *a, true);
    }
}

std::optional<RaycastHit> Physics2D::Raycast(Vec2 origin, Vec2 direction, float maxDistance,
                                             const std::function<bool(const Collider&)>& filter) const {
    const float length = direction.Length();
    // A zero direction has no ray to follow and would divide by zero below.
    if (length <= 0) return std::nullopt;
    const Vec2 unit = direction / length;
    std::optional<RaycastHit> best;
    std::vector<ShapePiece> shape;
    for (const Ref<Collider>& ref : colliders) {
        Collider* collider = ref.Get();
        if (!Live(collider) || (filter && !filter(*collider))) continue;
        shape.clear();
        // An empty sweep gives circles as single points, where they stand now.
        collider->GetPieces(shape, {});
        for (const ShapePiece& piece : shape) {
            const std::optional<float> t = RayDistance(piece, origin, unit, maxDistance);
            // The strict comparison keeps the collider registered earlier when two are equally
            // far.
            if (t && (!best || *t < best->distance)) best = RaycastHit{collider, *t, origin + unit * *t};
        }
    }
    return best;
}

// Answers from the stored contacts, not from present positions: a node moved since the last step
// shows up at the next one.
bool Physics2D::AreTouching(const Collider& a, const Collider& b) const { return FindContact(KeyOf(a, b)) != nullptr; }

} // namespace engine
