/*
 * Holds one node of the scene tree, which owns its children and components through unique_ptr
 * while parent and scene are plain back pointers. Component lookups walk this tree up or down and
 * test types with dynamic_cast. World and Scene, as friends, link a node and set its scene first
 * and refresh activation afterwards, so activeInHierarchy is a stored result that has to be
 * refreshed after such a change.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Affine2.h"
#include "engine/core/Vec.h"

namespace engine {

// Only declared here: code that instantiates the lookup templates must include the full Component
// type, since dynamic_cast needs it.
class Component;
class Scene;

// A scene object: a named node in a tree with an active flag, a 2D transform and components.
class Node final : public Object {
public:
    explicit Node(std::string name = "Node");
    // Defined out of line because destroying a unique_ptr<Component> needs the complete type.
    ~Node() override;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    std::string name;
    std::string tag;
    Vec3 localPosition;
    float localRotation = 0; // degrees about the viewing axis
    Vec3 localScale = Vec3::One();

    // Hierarchy
    Node* GetParent() const { return parent; }
    const std::vector<std::unique_ptr<Node>>& GetChildren() const { return children; }
    size_t GetChildCount() const { return children.size(); }
    Node* GetChild(size_t index) const { return index < children.size() ? children[index].get() : nullptr; }
    void SetParent(Node* newParent, bool keepWorldPosition = false);
    Node* FindChild(std::string_view path) const; // "a/b/c" by names
    Node* FindDescendant(std::string_view nodeName);
    Scene* GetScene() const { return scene; }
    bool IsDescendantOf(const Node* ancestor) const;
    size_t GetSiblingIndex() const;
    void SetSiblingIndex(size_t index);

    // Activity
    bool IsActiveSelf() const { return activeSelf; }
    bool IsActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool active);
    bool IsPendingDestroy() const { return pendingDestroy; }

    // World transform
    Affine2 GetLocalMatrix() const;
    Affine2 GetWorldMatrix() const;
    Vec3 GetPosition() const;
    void SetPosition(Vec3 world);
    float GetRotation() const;
    void SetRotation(float worldDegrees);
    Vec3 GetLossyScale() const;
    Vec2 TransformPoint(Vec2 local) const { return GetWorldMatrix().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return GetWorldMatrix().Inverse().Apply(world); }
    // With y up, positive angles turn counterclockwise: a world rotation of 90 gives roughly (-1,
    // 0).
    Vec2 Up() const { return Rotate({0, 1}, GetRotation()); }
    Vec2 Right() const { return Rotate({1, 0}, GetRotation()); }

    // Components
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        AttachComponent(std::move(owned));
        return raw;
    }
    // T may be a base class or interface; the first match in component order wins.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        // An inactive starting node in a scene hides its whole subtree; a node with no scene skips
        // this test.
        if (!includeInactive && !activeInHierarchy && scene != nullptr) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : children) {
            if (!includeInactive && !child->activeSelf) continue;
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    // Appends to out without clearing it. Only activeSelf is tested, so a switched-off ancestor
    // above the starting node does not hide results, unlike in GetComponentInChildren.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeSelf) return;
        for (const auto& c : components) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        for (const auto& child : children) child->GetComponentsInChildren(out, includeInactive);
    }
    // Starts with this node itself and ignores the active flags.
    template <class T>
    T* GetComponentInParent() const {
        for (const Node* n = this; n != nullptr; n = n->parent) {
            if (T* t = n->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& GetComponents() const { return components; }
    void AttachComponent(std::unique_ptr<Component> component);

private:
    friend class World;
    friend class Scene;

    void RefreshActivation();
    void SetSceneRecursive(Scene* newScene);
    std::unique_ptr<Node> DetachFromParent();

    Node* parent = nullptr;
    Scene* scene = nullptr;
    std::vector<std::unique_ptr<Node>> children;
    std::vector<std::unique_ptr<Component>> components;
    bool activeSelf = true;
    bool activeInHierarchy = false;
    // Set as soon as destruction is requested; the node still exists until the queue runs.
    bool pendingDestroy = false;
    // Set by World::DestroyNow over the whole subtree, so a hook that destroys the same node again
    // returns at once.
    bool destroying = false;

    struct CloneTag {};
    Node(CloneTag, const Node& original);
};

} // namespace engine
