#pragma once
#include <memory>
#include <string_view>

#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/core/task/SequenceHandle.h"
#include "engine/core/task/Task.h"

namespace engine {

class Collider;

struct AnimationEventInfo {
    std::string_view name;
    int intValue = 0;
    float floatValue = 0;
    std::string_view stringValue;
};

// A behaviour attached to a node. The engine calls the hooks; game classes override what they use.
class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    ~Component() override;

    Node* GetNode() const { return node; }
    Node& Owner() const { return *node; }
    template <class T>
    T* GetComponent() const { return node->GetComponent<T>(); }

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const { return enabled && node != nullptr && node->IsActiveInHierarchy(); }
    bool HasStarted() const { return started; }

    // Timed sequences run on this component and stop with its node.
    SequenceHandle StartSequence(Task task);
    void StopSequence(SequenceHandle& handle);
    void StopAllSequences();

    virtual std::unique_ptr<Component> Clone() const = 0;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnAnimationEvent(const AnimationEventInfo& event) {}
    virtual void OnApplicationPause(bool paused) {}

private:
    friend class Node;
    friend class World;

    Node* node = nullptr;
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool listed = false; // in the world's per-frame list (enabled while active)
    bool pendingDestroy = false;
    int32_t listIndex = -1;
};

// Gives a component class its copy for templates: class Seed : public Behaviour<Seed>.
template <class Derived>
class Behaviour : public Component {
public:
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

} // namespace engine
