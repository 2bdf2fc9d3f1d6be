#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <deque>
#include <vector>

#include "engine/skeleton/SkeletonAnimation.h"

namespace engine {

class AnimationState;
class TrackEntry;

using TrackEntryCallback = std::function<void(TrackEntry)>;
// Shared so that firing a callback copies a pointer, never the function (no allocation while playing).
using SharedTrackEntryCallback = std::shared_ptr<const TrackEntryCallback>;

// The state of one animation played on a track. Lives in AnimationState; game code holds TrackEntry.
struct TrackEntryState {
    const SkeletonAnimation* animation = nullptr;
    int track = 0;
    bool loop = false;
    bool fresh = true; // no update has passed time 0 yet, so keys at 0 are still due
    float trackTime = 0;
    float timeScale = 1;
    float animationEnd = 0;
    float alpha = 1;
    float delay = 0;
    float trigger = 0; // track time of the entry before it at which this queued entry starts
    float mixDuration = 0;
    float mixTime = 0;
    int completedLoops = 0;
    SharedTrackEntryCallback onStart, onComplete, onEnd;
};

// Entries in stable slots; a slot's generation moves on when its entry is gone, which turns stale
// handles into none. Handles hold the pool weakly, so they also survive the AnimationState.
class TrackEntryPool {
public:
    explicit TrackEntryPool(AnimationState& owner) : owner(&owner) { freeSlots.reserve(16); }

    uint32_t Acquire();
    void Release(uint32_t index);
    TrackEntryState* Get(uint32_t index, uint32_t generation);
    TrackEntryState& At(uint32_t index) { return slots[index].state; }
    uint32_t Generation(uint32_t index) const { return slots[index].generation; }
    AnimationState& Owner() { return *owner; }

private:
    struct Entry {
        uint32_t generation = 1;
        bool live = false;
        TrackEntryState state;
    };
    AnimationState* owner;
    std::deque<Entry> slots; // a deque keeps states in place while callbacks add entries
    std::vector<uint32_t> freeSlots;
};

// A handle to a track entry. Reads as none (false, zeros) once the entry has ended; never dangles.
class TrackEntry {
public:
    TrackEntry() = default;
    TrackEntry(std::weak_ptr<TrackEntryPool> pool, uint32_t index, uint32_t generation)
        : pool(std::move(pool)), index(index), generation(generation) {}

    bool IsValid() const { return Get() != nullptr; }
    explicit operator bool() const { return IsValid(); }
    bool operator==(const TrackEntry& other) const;

    std::string_view AnimationName() const;
    int Track() const;
    // Seconds since the entry started, scaled; keeps growing past the end (and through loops).
    float TrackTime() const;
    void SetTrackTime(float seconds) const; // keys at exactly the new time fire on the next update
    float TimeScale() const;
    void SetTimeScale(float scale) const; // negative counts as 0
    // Where the animation ends (or loops); starts as the animation's duration.
    float AnimationEnd() const;
    void SetAnimationEnd(float seconds) const;
    bool Loop() const;
    void SetLoop(bool loop) const;
    float Alpha() const;
    void SetAlpha(float alpha) const;
    float MixDuration() const;
    void SetMixDuration(float seconds) const;

    // Played through to its end at least once (a looping entry: its first loop).
    bool IsComplete() const;
    int CompletedLoops() const;
    // Complete, or gone (replaced, cleared). What a waiting sequence polls so it can never hang.
    bool IsFinished() const { return !IsValid() || IsComplete(); }

    // Start: a queued entry begins. Complete: every time the end (or a loop) is reached.
    // End: the entry leaves its track for good; the handle reads none afterwards.
    void OnStart(TrackEntryCallback callback) const;
    void OnComplete(TrackEntryCallback callback) const;
    void OnEnd(TrackEntryCallback callback) const;

private:
    TrackEntryState* Get() const;

    std::weak_ptr<TrackEntryPool> pool;
    uint32_t index = 0;
    uint32_t generation = 0;
};

} // namespace engine
