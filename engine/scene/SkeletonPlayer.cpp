/*
 * Runs a skeleton and its animation state in step with a scene node. Awake builds both from the
 * settings; after that Update advances the state, applies its pose, places the skeleton at the
 * node and last works out the world transforms. Events come out of the state while it advances and
 * go through Dispatch to the listeners, then to the node's components. Before Awake, calls that
 * need a skeleton or a state return empty results. An event handler may destroy the player, so the
 * code checks for that after handing over control.
 */
#include "engine/scene/SkeletonPlayer.h"

#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/scene/Content.h"
#include "engine/skeleton/SkeletonLoader.h"
#include "engine/ui/Canvas.h"

namespace engine {

// Listeners stay with the original, and the state could not be shared in any case: its event
// callback captures the player that built it.
SkeletonPlayer::SkeletonPlayer(const SkeletonPlayer& other)
    : Behaviour<SkeletonPlayer>(other), rig(other.rig), atlas(other.atlas), skin(other.skin), startAnimation(other.startAnimation),
      timeScale(other.timeScale), unscaledTime(other.unscaledTime), sortingLayer(other.sortingLayer),
      sortingOrder(other.sortingOrder), canvasScale(other.canvasScale) {}

SkeletonPlayer::~SkeletonPlayer() = default;

void SkeletonPlayer::Awake() { Build(); }

void SkeletonPlayer::Build() {
    std::shared_ptr<const SkeletonData> data = rig.empty() ? MakePlaceholderSkeleton("unnamed") : Content::Rig(rig);
    // Both must get the same data object, since AnimationState::Apply refuses a skeleton built on
    // another.
    skeleton = std::make_unique<Skeleton>(data);
    state = std::make_unique<AnimationState>(data);
    state->SetEventListener([this](const SkeletonEvent& event, int) { Dispatch(event); });
    if (!skin.empty() && skin != "default") skeleton->SetSkin(skin);
    if (!startAnimation.empty()) state->SetAnimation(0, startAnimation, true);
    UpdateNow();
}

void SkeletonPlayer::Update() {
    Advance((unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()) * timeScale);
}

void SkeletonPlayer::Advance(float dt) {
    if (!state) return;
    state->Update(dt);
    if (!skeleton) return; // a listener may have torn us down
    state->Apply(*skeleton);
    PlaceOnNode();
    skeleton->UpdateWorldTransform();
}

void SkeletonPlayer::PlaceOnNode() {
    if (Canvas::Of(*GetNode()) != nullptr) return; // on a canvas the renderer places it at its rectangle
    const Vec3 p = GetNode()->GetPosition();
    const Vec3 s = GetNode()->GetLossyScale();
    skeleton->SetPosition(p.x, p.y);
    skeleton->SetRotation(GetNode()->GetRotation());
    skeleton->SetScale(s.x, s.y);
}

TrackEntry SkeletonPlayer::SetAnimation(int track, std::string_view name, bool loop) {
    return state ? state->SetAnimation(track, name, loop) : TrackEntry{};
}

TrackEntry SkeletonPlayer::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    return state ? state->AddAnimation(track, name, loop, delay) : TrackEntry{};
}

TrackEntry SkeletonPlayer::Current(int track) const { return state ? state->Current(track) : TrackEntry{}; }

bool SkeletonPlayer::HasAnimation(std::string_view name) const {
    return skeleton != nullptr && skeleton->Data().FindAnimation(name) != nullptr;
}

// A zero step moves no time, but a fresh entry still fires its events keyed at time 0.
void SkeletonPlayer::UpdateNow() { Advance(0); }

bool SkeletonPlayer::SetSkin(std::string_view name) {
    // Kept even with no skeleton yet, when the call returns false, so Build can apply it later.
    skin = std::string(name);
    return skeleton != nullptr && skeleton->SetSkin(name);
}

Bone* SkeletonPlayer::FindBone(std::string_view name) { return skeleton ? skeleton->FindBone(name) : nullptr; }

void SkeletonPlayer::Reinitialise() {
    if (!skeleton || !state) return;
    state->ClearTracks();
    skeleton->SetToSetupPose();
    UpdateNow();
}

int SkeletonPlayer::AddEventListener(Listener listener) {
    listeners.emplace_back(nextListenerId, std::move(listener));
    return nextListenerId++;
}

void SkeletonPlayer::RemoveEventListener(int id) {
    for (auto it = listeners.begin(); it != listeners.end(); ++it) {
        if (it->first == id) {
            listeners.erase(it);
            return;
        }
    }
}

void SkeletonPlayer::Dispatch(const SkeletonEvent& event) {
    const Ref<SkeletonPlayer> self(this);
    // A listener may add or remove listeners: go by the ids there were when the event came, and
    // call a copy, so a listener that removes itself is not destroyed while it runs.
    std::vector<int> nested;
    // A nested dispatch must not clear dispatchIds while the outer one is still walking it, so it
    // gets its own list.
    std::vector<int>& ids = dispatching ? nested : dispatchIds;
    const bool outer = !dispatching;
    ids.clear();
    for (const auto& entry : listeners) ids.push_back(entry.first);
    dispatching = true;
    for (int id : ids) {
        for (const auto& entry : listeners) {
            if (entry.first != id) continue;
            const Listener call = entry.second;
            call(event);
            break;
        }
        // Once the player is gone, even resetting dispatching would write to a destroyed object.
        if (!self) return;
    }
    if (outer) dispatching = false;
    AnimationEventInfo info{event.name, event.intValue, event.floatValue, event.stringValue};
    // Indexed, with the list fetched anew each round, because a handler may add or remove
    // components.
    for (size_t i = 0; i < GetNode()->GetComponents().size(); ++i) {
        GetNode()->GetComponents()[i]->OnAnimationEvent(info);
        if (!self) return;
    }
}

} // namespace engine
