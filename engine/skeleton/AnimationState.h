#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonEvent.h"
#include "engine/skeleton/TrackEntry.h"

namespace engine {

class Skeleton;

// Plays animations on numbered tracks and poses skeletons of one SkeletonData.
//
// Layering: tracks apply in ascending order and a higher track overrides only the properties its
// animation keys. The lower track keeps playing underneath (time, events, completion go on); where both
// key a property the lower value is hidden, elsewhere it shows. A property no track keys any more goes
// back to its setup value at the next Apply; properties no animation ever keyed are left to game code.
//
// Callbacks and events run at the end of the call that caused them (Update, SetAnimation, ...), in order;
// they may call back into the state.
class AnimationState {
public:
    static constexpr int kTrackCount = 8;
    using EventListener = std::function<void(const SkeletonEvent&, int track)>;

    explicit AnimationState(std::shared_ptr<const SkeletonData> data);
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    // Replaces what the track plays and drops its queue. mixSeconds < 0 uses the default mix; a mix
    // crossfades from the entry being replaced. Unknown names log and return a none handle.
    TrackEntry SetAnimation(int track, std::string_view name, bool loop, float mixSeconds = -1);
    // Queues after the last entry of the track. delay 0 starts it when the one before ends (a looping one:
    // when the loop running at that moment ends); positive waits longer, negative starts earlier.
    // On an empty track the entry starts after `delay` seconds.
    TrackEntry AddAnimation(int track, std::string_view name, bool loop, float delay = 0, float mixSeconds = -1);
    TrackEntry Current(int track) const;
    void ClearTrack(int track);
    void ClearTracks();

    void SetDefaultMix(float seconds) { defaultMix = seconds > 0 ? seconds : 0; }
    void SetEventListener(EventListener listener) {
        eventListener = listener ? std::make_shared<const EventListener>(std::move(listener)) : nullptr;
    }

    // Advances every track by dt seconds (scaled per entry) and fires what was passed on the way.
    void Update(float dt);
    // Poses `skeleton` from the tracks' current times; Update(0) then Apply shows a new animation at once.
    void Apply(Skeleton& skeleton);

    // Called by TrackEntry when loop or end changes, so a queued start follows.
    void RecomputeQueue(int track);
    const SkeletonData& Data() const { return *data; }

private:
    static constexpr uint32_t kNone = UINT32_MAX;
    enum class NoticeKind : uint8_t { Start, Event, Complete, End };
    struct Notice {
        NoticeKind kind;
        uint32_t entry;
        const EventKey* key;
    };
    struct Track {
        uint32_t current = kNone;
        uint32_t mixingFrom = kNone;
        std::vector<uint32_t> queue;
    };

    bool CheckTrack(int track, std::string_view name) const;
    const SkeletonAnimation* FindAnimation(int track, std::string_view name) const;
    uint32_t NewEntry(const SkeletonAnimation& animation, int track, bool loop, float mixSeconds);
    TrackEntry Handle(uint32_t entry) const;
    TrackEntryState& State(uint32_t entry) { return pool->At(entry); }
    void EndEntry(uint32_t entry);
    void BeginEntry(Track& track, uint32_t entry);
    void ComputeTrigger(Track& track);
    void UpdateTrack(Track& track, float dt);
    void FireUpTo(uint32_t entry, float to, bool stopAtBoundary);
    void Notify(NoticeKind kind, uint32_t entry, const EventKey* key = nullptr);
    void Drain();
    float AnimationTime(const TrackEntryState& entry) const;

    std::shared_ptr<const SkeletonData> data;
    std::shared_ptr<TrackEntryPool> pool;
    std::array<Track, kTrackCount> tracks;
    std::vector<Notice> notices;
    std::vector<uint8_t> touched, lastTouched;
    std::shared_ptr<const EventListener> eventListener;
    float defaultMix = 0;
    bool draining = false;
    bool reportedForeignSkeleton = false;
};

} // namespace engine
