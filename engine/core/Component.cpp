/*
 * Connects a component to the current World, which runs its activation hooks and its sequences.
 * Sequences are filed under the component's id, which is how they can all be stopped together.
 */
#include "engine/core/Component.h"

#include "engine/core/World.h"

namespace engine {

// A copy starts its own life: not awake, not started, not yet on a node.
Component::Component(const Component& other) : Object(other), enabled(other.enabled) {}

Component::~Component() {
    // A component may outlive the world, so the world is checked before it is asked to unlist.
    if (listed && World::Exists()) World::Current().Unlist(this);
}

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    // Off an active node only the flag changes.
    if (node == nullptr || !node->IsActiveInHierarchy()) return;
    if (value) {
        World::Current().ActivateComponent(*this);
    } else {
        World::Current().DeactivateComponent(*this);
    }
}

SequenceHandle Component::StartSequence(Task task) {
    return World::Current().GetScheduler().Start(GetId(), std::move(task));
}

void Component::StopSequence(SequenceHandle& handle) {
    World::Current().GetScheduler().Stop(handle);
    handle = {};
}

void Component::StopAllSequences() { World::Current().GetScheduler().StopOwnedBy(GetId()); }

} // namespace engine
