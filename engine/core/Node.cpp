/*
 * Implements the scene tree: ownership, lookup, activation and transforms. A parent owns its
 * children, and a root is owned by its scene, so moving a node means moving its unique_ptr. Only
 * local transforms are stored; world values are worked out by walking up the parents on each call.
 * Changes of parent or of the active flag go through RefreshActivation, which tells the World
 * which components to switch on or off.
 */
#include "engine/core/Node.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

Node::Node(std::string name_) : name(std::move(name_)) {}

// Copies the node's own values only; components, children, parent and scene are not taken from the
// original.
Node::Node(CloneTag, const Node& original)
    : Object(original), name(original.name), tag(original.tag), localPosition(original.localPosition),
      localRotation(original.localRotation), localScale(original.localScale), activeSelf(original.activeSelf) {}

// Components go before children, and the last added goes first.
Node::~Node() {
    while (!components.empty()) components.pop_back();
    while (!children.empty()) children.pop_back();
}

void Node::AttachComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    // The node is set before activation because the hooks may ask for it. The reference stays
    // valid after the move, since only the pointer changes hands.
    c.node = this;
    components.push_back(std::move(component));
    if (activeInHierarchy) World::Current().ActivateComponent(c);
}

void Node::SetSceneRecursive(Scene* newScene) {
    scene = newScene;
    for (auto& child : children) child->SetSceneRecursive(newScene);
}

// Hands ownership to the caller, who must store the result or the node is destroyed. A root has no
// parent to leave and gives null.
std::unique_ptr<Node> Node::DetachFromParent() {
    if (parent == nullptr) return nullptr;
    auto& siblings = parent->children;
    for (auto it = siblings.begin(); it != siblings.end(); ++it) {
        if (it->get() == this) {
            // Ownership is taken out before the erase, which would otherwise delete this node.
            std::unique_ptr<Node> owned = std::move(*it);
            siblings.erase(it);
            parent = nullptr;
            return owned;
        }
    }
    return nullptr;
}

bool Node::IsDescendantOf(const Node* ancestor) const {
    for (const Node* n = this; n != nullptr; n = n->parent) {
        if (n == ancestor) return true;
    }
    return false;
}

void Node::SetParent(Node* newParent, bool keepWorldPosition) {
    if (newParent == parent) return;
    // IsDescendantOf also counts the node itself, so this rejects self-parenting as well as longer
    // cycles, in which nodes would own each other.
    if (newParent != nullptr && newParent->IsDescendantOf(this)) {
        Log::Error("Cannot parent '" + name + "' under its own descendant '" + newParent->name + "'");
        return;
    }
    // World values depend on the old parent, so they are read before the node is detached.
    const Vec3 worldPosition = GetPosition();
    const float worldRotation = GetRotation();
    const Vec3 worldScale = GetLossyScale();
    std::unique_ptr<Node> self = parent != nullptr ? DetachFromParent() : scene->RemoveRoot(this);
    if (newParent != nullptr) {
        parent = newParent;
        SetSceneRecursive(newParent->scene);
        newParent->children.push_back(std::move(self));
    } else {
        World::Current().SceneForNewNodes().AddRoot(std::move(self));
    }
    if (keepWorldPosition) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const Vec3 parentScale = parent != nullptr ? parent->GetLossyScale() : Vec3::One();
        // A world scale of 6 under a parent scale of 2 becomes a local 3. Under a zero parent
        // scale no local value can restore it, so the world value is kept as it is.
        auto divide = [](float a, float b) { return b != 0 ? a / b : a; };
        localScale = {divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                      divide(worldScale.z, parentScale.z)};
    }
    const bool wasActive = activeInHierarchy;
    RefreshActivation();
    // Sequences need sweeping only when the move switched the node off.
    if (wasActive && !activeInHierarchy) World::Current().GetScheduler().StopOrphans();
}

// Walks one level per path part: "arm/hand" takes the first child named "arm", then its first
// child named "hand". Only direct children are compared at each level, and an empty path gives
// null.
Node* Node::FindChild(std::string_view path) const {
    const Node* current = this;
    while (!path.empty() && current != nullptr) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Node* next = nullptr;
        for (const auto& child : current->children) {
            if (child->name == part) {
                next = child.get();
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Node*>(current == this ? nullptr : current);
}

// Searches depth first, starting with this node itself, so the first match in child order wins.
Node* Node::FindDescendant(std::string_view nodeName) {
    if (name == nodeName) return this;
    for (auto& child : children) {
        if (Node* found = child->FindDescendant(nodeName)) return found;
    }
    return nullptr;
}

size_t Node::GetSiblingIndex() const {
    if (parent == nullptr) return 0;
    for (size_t i = 0; i < parent->children.size(); ++i) {
        if (parent->children[i].get() == this) return i;
    }
    return 0;
}

void Node::SetSiblingIndex(size_t index) {
    if (parent == nullptr) return;
    auto& siblings = parent->children;
    const size_t current = GetSiblingIndex();
    // An index past the end means the last place.
    if (index >= siblings.size()) index = siblings.size() - 1;
    std::unique_ptr<Node> self = std::move(siblings[current]);
    siblings.erase(siblings.begin() + long(current));
    // The index is the final position, counted after removal: moving A to 1 in A, B, C leaves B, C
    // and then gives B, A, C.
    siblings.insert(siblings.begin() + long(index), std::move(self));
}

void Node::SetActive(bool active) {
    if (activeSelf == active) return;
    activeSelf = active;
    const bool wasActive = activeInHierarchy;
    RefreshActivation();
    if (wasActive && !activeInHierarchy) World::Current().GetScheduler().StopOrphans();
}

// A node is active when its own flag is set and its parent is active; a root looks to its scene
// being awake instead. Unchanged nodes return early, which also spares their subtree.
void Node::RefreshActivation() {
    const bool should = activeSelf && !destroying &&
                        (parent != nullptr ? parent->activeInHierarchy : scene != nullptr && scene->IsAwake());
    if (should == activeInHierarchy) return;
    // Set before the hooks run, so they see the new state and children can read it from their
    // parent.
    activeInHierarchy = should;
    World& world = World::Current();
    // Hooks may attach components and make the vector grow, so the loop uses an index and reads
    // the size again on each turn.
    for (size_t i = 0; i < components.size(); ++i) {
        if (should) {
            world.ActivateComponent(*components[i]);
        } else {
            world.DeactivateComponent(*components[i]);
        }
        if (activeInHierarchy != should) return; // a hook changed it again; that call finished the job
    }
    for (size_t i = 0; i < children.size(); ++i) children[i]->RefreshActivation();
}

Affine2 Node::GetLocalMatrix() const {
    return Affine2::Make(localPosition.XY(), localRotation, localScale.XY());
}

Affine2 Node::GetWorldMatrix() const {
    // The local matrix is applied first, then those of the ancestors from the nearest outwards.
    return parent != nullptr ? parent->GetWorldMatrix() * GetLocalMatrix() : GetLocalMatrix();
}

Vec3 Node::GetPosition() const {
    if (parent == nullptr) return localPosition;
    const Vec2 p = parent->GetWorldMatrix().Apply(localPosition.XY());
    // Depth lies outside the 2D matrix: it simply adds up along the parents, untouched by scale or
    // rotation.
    return {p.x, p.y, parent->GetPosition().z + localPosition.z};
}

void Node::SetPosition(Vec3 world) {
    if (parent == nullptr) {
        localPosition = world;
        return;
    }
    // If the parent's matrix is singular, Inverse gives the identity and the world x and y are
    // stored unchanged.
    const Vec2 p = parent->GetWorldMatrix().Inverse().Apply(world.XY());
    localPosition = {p.x, p.y, world.z - parent->GetPosition().z};
}

float Node::GetRotation() const {
    return parent != nullptr ? parent->GetRotation() + localRotation : localRotation;
}

void Node::SetRotation(float worldDegrees) {
    // With a parent at 30 degrees, a world angle of 45 is stored as 15.
    localRotation = parent != nullptr ? worldDegrees - parent->GetRotation() : worldDegrees;
}

// Multiplies scales axis by axis and ignores rotation, so it is inexact where a rotated node sits
// under an unevenly scaled parent.
Vec3 Node::GetLossyScale() const {
    if (parent == nullptr) return localScale;
    const Vec3 p = parent->GetLossyScale();
    return {p.x * localScale.x, p.y * localScale.y, p.z * localScale.z};
}

} // namespace engine
