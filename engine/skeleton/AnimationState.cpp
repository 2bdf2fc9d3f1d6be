/*
 * Turns queued and looping animation entries into timed callbacks and a blended pose. A track has
 * a current entry, at most one fading out beneath it, and a queue whose front carries a trigger in
 * the current entry's track time. Update moves the times along; Apply reads them and writes the
 * skeleton. Starts, events, completions and ends first go into one notice list, which Drain
 * delivers once the tracks are consistent again. Entries live in a pool by index and go back to it
 * when their End notice is delivered.
 */
#include "engine/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonLoader.h"

namespace engine {

namespace {
// Keeps a huge step over a tiny loop from spinning; loops beyond this many in one update fire nothing.
constexpr double kMaxLoopsPerUpdate = 1000;

// Loop starts come from this one expression everywhere, so a boundary compares equal to itself.
float LoopStart(double loop, float end) { return static_cast<float>(loop) * end; }

std::string Quote(std::string_view text) { return "'" + std::string(text) + "'"; }
} // namespace

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> skeletonData)
    : data(skeletonData ? std::move(skeletonData) : MakePlaceholderSkeleton("none")),
      pool(std::make_shared<TrackEntryPool>(*this)) {
    touched.assign(static_cast<size_t>(data->PropertyCount()), 0);
    lastTouched = touched;
    notices.reserve(32);
    for (Track& track : tracks) track.queue.reserve(4);
}

bool AnimationState::CheckTrack(int track, std::string_view name) const {
    if (track >= 0 && track < kTrackCount) return true;
    Log::Error("skeleton " + Quote(data->name) + ": track " + std::to_string(track) + " is not 0.." +
               std::to_string(kTrackCount - 1) + " (animation " + Quote(name) + ")");
    return false;
}

const SkeletonAnimation* AnimationState::FindAnimation(int track, std::string_view name) const {
    const SkeletonAnimation* animation = data->FindAnimation(name);
    if (animation == nullptr) {
        Log::Error("skeleton " + Quote(data->name) + ": unknown animation " + Quote(name) + " on track " +
                   std::to_string(track));
    }
    return animation;
}

uint32_t AnimationState::NewEntry(const SkeletonAnimation& animation, int track, bool loop, float mixSeconds) {
    const uint32_t entry = pool->Acquire();
    TrackEntryState& state = State(entry);
    state.animation = &animation;
    state.track = track;
    state.loop = loop;
    state.animationEnd = animation.duration;
    // Zero is a real choice, a hard cut: with a default of 0.2, passing -1 gives 0.2 and passing 0
    // gives 0.
    state.mixDuration = mixSeconds >= 0 ? mixSeconds : defaultMix;
    return entry;
}

TrackEntry AnimationState::Handle(uint32_t entry) const {
    if (entry == kNone) return {};
    return TrackEntry(pool, entry, pool->Generation(entry));
}

TrackEntry AnimationState::SetAnimation(int track, std::string_view name, bool loop, float mixSeconds) {
    if (!CheckTrack(track, name)) return {};
    // Looked up before the track is touched, so an unknown name leaves it playing as it was.
    const SkeletonAnimation* animation = FindAnimation(track, name);
    if (animation == nullptr) return {};
    Track& slot = tracks[track];
    for (const uint32_t queued : slot.queue) EndEntry(queued);
    slot.queue.clear();
    const uint32_t entry = NewEntry(*animation, track, loop, mixSeconds);
    // Taken before Drain, whose callbacks may already replace this entry and release its slot.
    const TrackEntry handle = Handle(entry);
    BeginEntry(slot, entry);
    Drain();
    return handle;
}

TrackEntry AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay, float mixSeconds) {
    if (!CheckTrack(track, name)) return {};
    const SkeletonAnimation* animation = FindAnimation(track, name);
    if (animation == nullptr) return {};
    Track& slot = tracks[track];
    const uint32_t entry = NewEntry(*animation, track, loop, mixSeconds);
    State(entry).delay = delay;
    const TrackEntry handle = Handle(entry);
    if (slot.current == kNone) {
        // A wait is negative track time: a delay of 0.5 starts at -0.5, and Apply skips the track
        // until it reaches 0. The Start notice still goes out now.
        State(entry).trackTime = -std::max(0.0f, delay);
        BeginEntry(slot, entry);
    } else {
        slot.queue.push_back(entry);
        // Just the front entry needs a trigger; the others get theirs on reaching the front, when
        // the entry they follow is known.
        if (slot.queue.size() == 1) ComputeTrigger(slot);
    }
    Drain();
    return handle;
}

TrackEntry AnimationState::Current(int track) const {
    if (track < 0 || track >= kTrackCount) return {};
    return Handle(tracks[track].current);
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || track >= kTrackCount) return;
    Track& slot = tracks[track];
    for (const uint32_t queued : slot.queue) EndEntry(queued);
    slot.queue.clear();
    if (slot.mixingFrom != kNone) EndEntry(slot.mixingFrom);
    if (slot.current != kNone) EndEntry(slot.current);
    slot.mixingFrom = slot.current = kNone;
    Drain();
}

void AnimationState::ClearTracks() {
    const bool wasDraining = draining;
    draining = true; // one drain for all tracks, in track order
    for (int track = 0; track < kTrackCount; ++track) ClearTrack(track);
    draining = wasDraining;
    Drain();
}

void AnimationState::RecomputeQueue(int track) {
    if (track >= 0 && track < kTrackCount) ComputeTrigger(tracks[track]);
}

// The slot stays valid until Drain reaches this notice, so earlier notices can still read it. An
// entry must be ended once, or its slot would be released twice.
void AnimationState::EndEntry(uint32_t entry) { Notify(NoticeKind::End, entry); }

// Makes `entry` the track's current one; the one it replaces fades out when the newcomer has a mix.
void AnimationState::BeginEntry(Track& track, uint32_t entry) {
    const uint32_t previous = track.current;
    TrackEntryState& state = State(entry);
    // A previous entry still waiting out its delay has shown no pose, so there is nothing to fade
    // from.
    const bool mix = previous != kNone && state.mixDuration > 0 && State(previous).trackTime >= 0;
    if (track.mixingFrom != kNone) {
        EndEntry(track.mixingFrom); // only one crossfade per track: the oldest pose goes
        track.mixingFrom = kNone;
    }
    if (mix) track.mixingFrom = previous;
    else if (previous != kNone) EndEntry(previous);
    state.mixTime = 0;
    track.current = entry;
    Notify(NoticeKind::Start, entry);
}

// Sets when the front entry takes over, in the current entry's track time. For a loop of 2 s at
// time 4.5 the next boundary is 6, so a delay of -0.5 gives 5.5. At exactly 4 the boundary is also
// 6, as it must lie after the present time. A one-shot uses its end, even if that has passed.
void AnimationState::ComputeTrigger(Track& track) {
    if (track.queue.empty() || track.current == kNone) return;
    const TrackEntryState& current = State(track.current);
    TrackEntryState& next = State(track.queue.front());
    const float end = current.animationEnd;
    const float time = std::max(0.0f, current.trackTime);
    float boundary = end;
    if (current.loop) {
        if (end > 0) {
            double loop = std::floor(static_cast<double>(time) / end) + 1;
            while (LoopStart(loop, end) <= time) ++loop;
            boundary = LoopStart(loop, end);
        } else {
            boundary = time;
        }
    }
    next.trigger = boundary + next.delay;
}

void AnimationState::Update(float dt) {
    if (!(dt >= 0)) dt = 0; // negative or NaN steps would run time backwards
    const bool wasDraining = draining;
    // Callbacks wait until all tracks have moved, so none can change a queue in the middle of the
    // walk.
    draining = true;
    for (Track& track : tracks) UpdateTrack(track, dt);
    draining = wasDraining;
    Drain();
}

// Spends dt on as many queued entries as it reaches. Example: time 0.8, timeScale 2, dt 0.5 and
// trigger 1 use up (1 - 0.8) / 2 = 0.1 s, and the next entry gets the other 0.4 s.
void AnimationState::UpdateTrack(Track& track, float dt) {
    if (track.current == kNone) return;
    float remaining = dt;
    for (;;) {
        const uint32_t entry = track.current;
        TrackEntryState& state = State(entry);
        const float from = state.trackTime;
        const float scale = state.timeScale;
        const float to = from + remaining * scale;
        if (!track.queue.empty()) {
            const float trigger = State(track.queue.front()).trigger;
            // A stopped or reversed entry cannot run forward to the trigger, so it hands over just
            // when already at or past it.
            if (scale > 0 ? to >= trigger : from >= trigger) {
                const float at = std::max(from, trigger);
                FireUpTo(entry, at, true);
                state.trackTime = at;
                if (scale > 0) remaining = std::max(0.0f, remaining - (at - from) / scale);
                const uint32_t next = track.queue.front();
                track.queue.erase(track.queue.begin());
                BeginEntry(track, next);
                ComputeTrigger(track);
                continue;
            }
        }
        FireUpTo(entry, to, false);
        state.trackTime = to;
        break;
    }
    if (track.mixingFrom != kNone) {
        TrackEntryState& fading = State(track.mixingFrom);
        TrackEntryState& current = State(track.current);
        // The outgoing entry keeps moving but fires no more events or completions. Both times take
        // what was left after a switch, so the mix does not count time from before it began.
        fading.trackTime += remaining * fading.timeScale;
        current.mixTime += remaining;
        if (current.mixTime >= current.mixDuration) {
            EndEntry(track.mixingFrom);
            track.mixingFrom = kNone;
        }
    }
}

// Queues the events and completions an entry passes moving from its track time to `to`. With
// stopAtBoundary the entry is leaving at `to`, so a loop that would start exactly there never plays.
void AnimationState::FireUpTo(uint32_t entry, float to, bool stopAtBoundary) {
    TrackEntryState& state = State(entry);
    if (to < 0) return; // still waiting out its delay
    const float from = state.trackTime;
    // Steps cover times after `from` up to and including `to`, so a key on the seam of two steps
    // fires once. The first step also takes its own start, or a key at time 0 would be lost.
    const bool inclusive = state.fresh || from < 0;
    state.fresh = false;
    const auto passed = [&](float t) { return (inclusive ? t >= from : t > from) && t <= to; };
    const float end = state.animationEnd;
    const std::vector<EventKey>& keys = state.animation->events;

    if (!state.loop || end <= 0) {
        for (const EventKey& key : keys) {
            if (key.time > end) break;
            if (passed(key.time)) Notify(NoticeKind::Event, entry, &key);
        }
        if (passed(end)) {
            ++state.completedLoops;
            Notify(NoticeKind::Complete, entry);
        }
        return;
    }
    // One loop either side of the estimate: float division may land a boundary in the wrong loop.
    double first = inclusive ? 0 : std::max(0.0, std::floor(static_cast<double>(from) / end) - 1);
    const double last = std::floor(static_cast<double>(to) / end) + 1;
    // A jump to loop 5000 makes last 5001 and first 4001; the loops skipped add nothing to
    // completedLoops either.
    first = std::max(first, last - kMaxLoopsPerUpdate);
    for (double loop = first; loop <= last; ++loop) {
        const float start = LoopStart(loop, end);
        const float next = LoopStart(loop + 1, end);
        // Leaving a 2 s loop at 4: loop 1 completes there, and loop 2, which would start there, is
        // cut. Loop 0 is exempt, so an entry that leaves at time 0 still fires its opening keys.
        if (start > to || (stopAtBoundary && start >= to && loop > 0)) break;
        for (const EventKey& key : keys) {
            if (key.time > end) break;
            // A key on the end takes the same float value as the completion, so rounding cannot
            // put them in different steps; the event goes first.
            if (passed(key.time >= end ? next : start + key.time)) Notify(NoticeKind::Event, entry, &key);
        }
        if (passed(next)) {
            ++state.completedLoops;
            Notify(NoticeKind::Complete, entry);
        }
    }
}

void AnimationState::Notify(NoticeKind kind, uint32_t entry, const EventKey* key) {
    notices.push_back({kind, entry, key});
}

void AnimationState::Drain() {
    // A call from inside a callback returns here, and the loop already running delivers what it
    // queued.
    if (draining) return;
    draining = true;
    // Callbacks may queue more notices; index so growth is fine.
    for (size_t i = 0; i < notices.size(); ++i) {
        const Notice notice = notices[i];
        TrackEntryState& state = State(notice.entry);
        const TrackEntry handle = Handle(notice.entry);
        switch (notice.kind) {
        case NoticeKind::Start:
            // The local pointer keeps the callback alive if it is replaced while running.
            if (const SharedTrackEntryCallback callback = state.onStart) (*callback)(handle);
            break;
        case NoticeKind::Complete:
            if (const SharedTrackEntryCallback callback = state.onComplete) (*callback)(handle);
            break;
        case NoticeKind::Event:
            if (const std::shared_ptr<const EventListener> listener = eventListener) {
                const EventKey& key = *notice.key;
                const SkeletonEventData& declared = data->events[key.event];
                const SkeletonEvent event{declared.name, state.animation->name, key.time,
                                          key.intValue,  key.floatValue,        key.stringValue};
                (*listener)(event, state.track);
            }
            break;
        case NoticeKind::End:
            if (const SharedTrackEntryCallback callback = state.onEnd) (*callback)(handle);
            // After onEnd, so the handle passed to it still refers to this entry.
            pool->Release(notice.entry);
            break;
        }
    }
    notices.clear();
    draining = false;
}

// Track time 5 with an end of 2 samples at 1 when looping and holds at 2 otherwise; a loop at
// exactly 4 samples at 0.
float AnimationState::AnimationTime(const TrackEntryState& entry) const {
    const float time = std::max(0.0f, entry.trackTime);
    if (entry.loop && entry.animationEnd > 0) return std::fmod(time, entry.animationEnd);
    return std::min(time, entry.animationEnd);
}

void AnimationState::Apply(Skeleton& skeleton) {
    // Property numbers are known to match just when state and skeleton use the same data object.
    if (&skeleton.Data() != data.get()) {
        if (!reportedForeignSkeleton) {
            Log::Error("animation state of skeleton " + Quote(data->name) + " cannot pose skeleton " +
                       Quote(skeleton.Name()));
        }
        reportedForeignSkeleton = true;
        return;
    }
    for (size_t property = 0; property < lastTouched.size(); ++property) {
        if (lastTouched[property] != 0) skeleton.ResetProperty(static_cast<int>(property));
    }
    std::fill(touched.begin(), touched.end(), 0);
    for (const Track& track : tracks) {
        if (track.current == kNone) continue;
        const TrackEntryState& current = State(track.current);
        if (current.trackTime < 0) continue;
        float mix = 1;
        if (track.mixingFrom != kNone) {
            const TrackEntryState& fading = State(track.mixingFrom);
            mix = current.mixDuration > 0 ? std::min(1.0f, current.mixTime / current.mixDuration) : 1.0f;
            // With 0.1 s of a 0.4 s mix gone, mix is 0.25: the outgoing animation weighs 0.75 and
            // the newcomer 0.25, each times its own alpha.
            const AnimationBlend blend{(1 - mix) * fading.alpha, &current.animation->keyed, fading.alpha};
            ApplyAnimation(*fading.animation, skeleton, AnimationTime(fading), blend, touched);
        }
        ApplyAnimation(*current.animation, skeleton, AnimationTime(current), AnimationBlend{mix * current.alpha},
                       touched);
    }
    lastTouched.swap(touched);
}

} // namespace engine
