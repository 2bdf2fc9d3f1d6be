/*
 * Keeps track entries in reusable slots and lets callers reach them through handles that may
 * outlive them. A handle is resolved anew on each access: its index finds the slot, and its
 * generation tells whether the slot still holds the same entry. When it does not, the getters
 * return a neutral value and the setters do nothing. Changing an entry's end or its looping also
 * makes the owning AnimationState recompute that track's queue.
 */
#include "engine/skeleton/TrackEntry.h"

#include <algorithm>

#include "engine/skeleton/AnimationState.h"

namespace engine {

// Reuses the most recently released slot before growing. The generation is left alone here,
// because Release has already moved it on.
uint32_t TrackEntryPool::Acquire() {
    uint32_t index;
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[index].live = true;
    slots[index].state = TrackEntryState{};
    return index;
}

void TrackEntryPool::Release(uint32_t index) {
    Entry& entry = slots[index];
    entry.live = false;
    // A slot first used at generation 1 moves to 2 here, so a handle holding 1 reads none even
    // after Acquire gives the same index to a new entry.
    ++entry.generation;
    entry.state = TrackEntryState{}; // drops callbacks and whatever they captured
    freeSlots.push_back(index);
}

TrackEntryState* TrackEntryPool::Get(uint32_t index, uint32_t generation) {
    if (index >= slots.size()) return nullptr;
    Entry& entry = slots[index];
    // The live test matters for a free slot: its generation already equals the one the next entry
    // will carry.
    return entry.live && entry.generation == generation ? &entry.state : nullptr;
}

TrackEntryState* TrackEntry::Get() const {
    // The lock keeps the pool alive only during this call. The returned pointer is borrowed from
    // the pool, so use it at once and do not store it.
    const std::shared_ptr<TrackEntryPool> locked = pool.lock();
    return locked ? locked->Get(index, generation) : nullptr;
}

bool TrackEntry::operator==(const TrackEntry& other) const {
    // Compares resolved states rather than indexes, so two handles that both read none are equal,
    // whatever entries they once named.
    return Get() == other.Get();
}

std::string_view TrackEntry::AnimationName() const {
    const TrackEntryState* state = Get();
    return state ? std::string_view(state->animation->name) : std::string_view();
}

int TrackEntry::Track() const {
    const TrackEntryState* state = Get();
    return state ? state->track : -1;
}

float TrackEntry::TrackTime() const {
    const TrackEntryState* state = Get();
    return state ? state->trackTime : 0.0f;
}

void TrackEntry::SetTrackTime(float seconds) const {
    TrackEntryState* state = Get();
    if (state == nullptr) return;
    // Only the time moves; completedLoops keeps its count, so this call does not make a completed
    // entry incomplete again.
    state->trackTime = seconds;
    state->fresh = true; // keys at the new time are due again
}

float TrackEntry::TimeScale() const {
    const TrackEntryState* state = Get();
    return state ? state->timeScale : 0.0f;
}

void TrackEntry::SetTimeScale(float scale) const {
    // NaN also becomes 0, since it fails the comparison.
    if (TrackEntryState* state = Get()) state->timeScale = scale > 0 ? scale : 0.0f;
}

float TrackEntry::AnimationEnd() const {
    const TrackEntryState* state = Get();
    return state ? state->animationEnd : 0.0f;
}

void TrackEntry::SetAnimationEnd(float seconds) const {
    TrackEntryState* state = Get();
    if (state == nullptr) return;
    state->animationEnd = std::max(0.0f, seconds);
    // Runs after the new end is stored, so the recompute sees it.
    pool.lock()->Owner().RecomputeQueue(state->track);
}

bool TrackEntry::Loop() const {
    const TrackEntryState* state = Get();
    return state && state->loop;
}

void TrackEntry::SetLoop(bool loop) const {
    TrackEntryState* state = Get();
    if (state == nullptr) return;
    state->loop = loop;
    pool.lock()->Owner().RecomputeQueue(state->track);
}

float TrackEntry::Alpha() const {
    const TrackEntryState* state = Get();
    return state ? state->alpha : 0.0f;
}

void TrackEntry::SetAlpha(float alpha) const {
    if (TrackEntryState* state = Get()) state->alpha = std::clamp(alpha, 0.0f, 1.0f);
}

float TrackEntry::MixDuration() const {
    const TrackEntryState* state = Get();
    return state ? state->mixDuration : 0.0f;
}

void TrackEntry::SetMixDuration(float seconds) const {
    if (TrackEntryState* state = Get()) state->mixDuration = std::max(0.0f, seconds);
}

bool TrackEntry::IsComplete() const {
    const TrackEntryState* state = Get();
    return state && state->completedLoops > 0;
}

int TrackEntry::CompletedLoops() const {
    const TrackEntryState* state = Get();
    return state ? state->completedLoops : 0;
}

namespace {
// An empty callback becomes a null pointer, so passing one removes the callback set before.
SharedTrackEntryCallback Share(TrackEntryCallback callback) {
    return callback ? std::make_shared<const TrackEntryCallback>(std::move(callback)) : nullptr;
}
} // namespace

void TrackEntry::OnStart(TrackEntryCallback callback) const {
    if (TrackEntryState* state = Get()) state->onStart = Share(std::move(callback));
}

void TrackEntry::OnComplete(TrackEntryCallback callback) const {
    if (TrackEntryState* state = Get()) state->onComplete = Share(std::move(callback));
}

void TrackEntry::OnEnd(TrackEntryCallback callback) const {
    if (TrackEntryState* state = Get()) state->onEnd = Share(std::move(callback));
}

} // namespace engine
