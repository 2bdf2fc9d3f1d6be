#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/task/Wait.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"

namespace engine {

// A skeleton on a node: plays its rig's animations on tracks, follows the node, and hands its
// named events to listeners and to the node's components (OnAnimationEvent).
class SkeletonPlayer : public Behaviour<SkeletonPlayer> {
public:
    using Listener = std::function<void(const SkeletonEvent&)>;

    std::string rig;                 // content/rigs/<rig>.json
    std::string atlas = "bird";      // where its regions are drawn from
    std::string skin = "default";
    std::string startAnimation;      // played looping on track 0 at creation, when set
    float timeScale = 1;
    bool unscaledTime = false;       // UI flourishes keep moving while the game is slowed
    int sortingLayer = 0;
    int sortingOrder = 0;
    float canvasScale = 100;         // canvas units per rig unit, when shown on a canvas

    SkeletonPlayer() = default;
    SkeletonPlayer(const SkeletonPlayer& other); // copies the settings; the copy builds its own skeleton
    ~SkeletonPlayer() override;

    void Awake() override;
    void Update() override;

    TrackEntry SetAnimation(int track, std::string_view name, bool loop);
    TrackEntry AddAnimation(int track, std::string_view name, bool loop, float delay = 0);
    TrackEntry Current(int track) const;
    bool HasAnimation(std::string_view name) const;
    // Applies the current animations at once, so a change shows in the same frame.
    void UpdateNow();
    bool SetSkin(std::string_view name);
    Bone* FindBone(std::string_view name);
    void Reinitialise(); // back to the setup pose, tracks cleared

    int AddEventListener(Listener listener);
    void RemoveEventListener(int id);

    Skeleton* GetSkeleton() { return skeleton.get(); }
    AnimationState* GetState() { return state.get(); }

private:
    void Build();
    void Advance(float dt);
    void PlaceOnNode();
    void Dispatch(const SkeletonEvent& event);

    std::unique_ptr<Skeleton> skeleton;
    std::unique_ptr<AnimationState> state;
    std::vector<std::pair<int, Listener>> listeners;
    std::vector<int> dispatchIds; // reused while not dispatching already
    bool dispatching = false;
    int nextListenerId = 1;
};

// Waits until the entry has played through or is gone, so a sequence can never hang on it.
inline WaitUntil WaitForAnimation(TrackEntry entry) {
    // Moved in: the argument, a temporary of the co_await expression, is left holding nothing.
    return WaitUntil::Owning([entry = std::move(entry)] { return entry.IsFinished(); });
}

} // namespace engine
