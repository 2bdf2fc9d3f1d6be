/*
 * Drives coroutines as timed sequences. Start puts a task in a slot and runs it to its first wait;
 * the awaitables note through Suspend what it waits for, and the two ticks resume it once that has
 * come. `running` links a suspending coroutine to its record, so waits work only within Resume.
 * Reap empties a slot and advances its generation, which makes old handles stop matching. The
 * ticks drop a waiting sequence whose owner is gone or inactive instead of resuming it.
 */
#include "engine/core/task/Scheduler.h"

#include <cassert>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// `root` owns the outermost frame, while `leaf` is a plain handle to the innermost coroutine, the
// one to resume next. The two are the same frame until a child task is awaited.
struct Scheduler::Record {
    uint32_t index = 0;
    uint32_t generation = 0;
    ObjectId owner;
    Task root;
    Task::Handle leaf;
    WaitKind kind = WaitKind::None;
    double until = 0;
    uint64_t frame = 0;
    std::function<bool()> condition;
    bool stopped = false;
    bool resuming = false;
};

namespace {
Scheduler*& CurrentScheduler() {
    static Scheduler* current = nullptr;
    return current;
}
} // namespace

// Schedulers nest: the newest is current and its destructor brings back the one before, so they
// must be destroyed in reverse order of construction.
Scheduler::Scheduler() : previous(CurrentScheduler()) { CurrentScheduler() = this; }

Scheduler::~Scheduler() {
    for (uint32_t i = 0; i < records.size(); ++i) {
        if (records[i]) Reap(i);
    }
    // Restored last, because locals destroyed along with the frames above may still ask for
    // Current().
    CurrentScheduler() = previous;
}

Scheduler& Scheduler::Current() {
    assert(CurrentScheduler() != nullptr);
    return *CurrentScheduler();
}

bool Scheduler::OwnerAlive(const Record& record) const {
    auto* component = static_cast<Component*>(ObjectRegistry::Find(record.owner));
    return component != nullptr && component->GetNode() != nullptr &&
           component->GetNode()->IsActiveInHierarchy() && !component->GetNode()->IsPendingDestroy();
}

SequenceHandle Scheduler::Start(ObjectId owner, Task task) {
    // An empty or finished task takes no slot; the handle returned has generation 0, which
    // IsRunning rejects.
    if (task.IsDone()) return {};
    uint32_t index;
    if (!freeList.empty()) {
        index = freeList.back();
        freeList.pop_back();
    } else {
        index = static_cast<uint32_t>(records.size());
        records.emplace_back();
        generations.push_back(1);
    }
    std::unique_ptr<Record> record;
    if (!spareRecords.empty()) {
        record = std::move(spareRecords.back());
        spareRecords.pop_back();
    } else {
        record = std::make_unique<Record>();
    }
    record->index = index;
    record->generation = generations[index];
    record->owner = owner;
    record->leaf = task.GetHandle();
    record->root = std::move(task);
    // The record lives on the heap, so this reference holds even when the task starts other
    // sequences and `records` grows.
    Record& r = *record;
    records[index] = std::move(record);
    if (!OwnerAlive(r)) {
        Log::Warning("A sequence cannot start on an inactive or destroyed object");
        Reap(index);
        return {};
    }
    // Copied out before Resume, since a task without waits ends there and its record is recycled.
    // The caller then gets a handle that is already stale.
    SequenceHandle handle{index, r.generation};
    Resume(r);
    return handle;
}

// Steps through nested tasks in a loop rather than by recursion. When a root awaits a child,
// SuspendForChild makes the child the leaf and the loop resumes it; once the child is done with no
// wait set, its continuation, the root, is resumed in turn.
void Scheduler::Resume(Record& record) {
    // A sequence may start another from its own body, so Resume can nest and has to put the outer
    // record back.
    Record* outer = running;
    running = &record;
    record.resuming = true;
    Task::Handle step = record.leaf;
    for (;;) {
        record.kind = WaitKind::None;
        record.condition = nullptr;
        step.resume();
        if (record.kind == WaitKind::Child) {
            step = record.leaf; // start the awaited child
            continue;
        }
        if (record.kind != WaitKind::None || !step.done()) break; // waiting
        Task::Handle parent = step.promise().continuation;
        if (!parent || record.stopped) break; // the root has ended
        record.leaf = parent; // back to the parent, which drops the finished child
        step = parent;
    }
    record.resuming = false;
    running = outer;
    // The record may be recycled here, so callers must not read it after Resume returns.
    if (record.stopped || record.root.IsDone()) Reap(record.index);
}

void Scheduler::Suspend(coro::coroutine_handle<> leaf, WaitKind kind, double until,
                        std::function<bool()> condition) {
    assert(running != nullptr && "a wait outside a running sequence");
    // The cast back from an untyped handle is valid only for a coroutine whose promise is
    // Task::promise_type.
    running->leaf = Task::Handle::from_address(leaf.address());
    running->kind = kind;
    running->until = until;
    running->frame = Time::FrameCount();
    running->condition = std::move(condition);
}

void Scheduler::SuspendForChild(Task::Handle parent, Task::Handle child) {
    assert(running != nullptr && "a task awaited outside a running sequence");
    child.promise().continuation = parent;
    running->leaf = child;
    running->kind = WaitKind::Child;
}

uint64_t Scheduler::StashCondition(std::function<bool()> condition) {
    // A WaitUntil made but never awaited leaves its entry; the few there are go at the next tick.
    stash.emplace_back(nextStash, std::move(condition));
    return nextStash++;
}

// An id that is not found gives an empty function, which TickUpdate counts as a condition that
// holds.
std::function<bool()> Scheduler::TakeCondition(uint64_t id) {
    for (auto it = stash.begin(); it != stash.end(); ++it) {
        if (it->first == id) {
            std::function<bool()> condition = std::move(it->second);
            stash.erase(it);
            return condition;
        }
    }
    return {};
}

void Task::ChildAwaiter::await_suspend(Handle parent) noexcept {
    Scheduler::Current().SuspendForChild(parent, child);
}

void Scheduler::Reap(uint32_t index) {
    // The record leaves its slot first, so a nested Stop or Reap of the same index finds nothing
    // to do.
    std::unique_ptr<Record> record = std::move(records[index]);
    if (!record) return;
    // A handle {3, 1} goes stale when slot 3 moves to generation 2. On wrapping round, 0 is
    // skipped because it marks a handle that names nothing.
    if (++generations[index] == 0) generations[index] = 1;
    freeList.push_back(index);
    // Destroying the frames may stop or start other sequences; the slot is already free.
    record->root = Task();
    record->condition = nullptr;
    *record = Record();
    if (spareRecords.size() < 1024) spareRecords.push_back(std::move(record));
}

void Scheduler::Stop(SequenceHandle handle) {
    if (!IsRunning(handle)) return;
    Record& record = *records[handle.index];
    // A coroutine cannot be destroyed while it is executing, so it is only marked here and Resume
    // does the reaping.
    if (record.resuming) {
        record.stopped = true; // reaped when it next suspends
        return;
    }
    Reap(handle.index);
}

// Goes through Stop, not Reap, so a sequence that ends its own owner's sequences is marked rather
// than destroyed under itself.
void Scheduler::StopOwnedBy(ObjectId owner) {
    for (uint32_t i = 0; i < records.size(); ++i) {
        if (records[i] && records[i]->owner == owner) Stop({i, records[i]->generation});
    }
}

void Scheduler::StopOrphans() {
    for (uint32_t i = 0; i < records.size(); ++i) {
        if (records[i] && !OwnerAlive(*records[i])) Stop({i, records[i]->generation});
    }
}

bool Scheduler::IsRunning(SequenceHandle handle) const {
    if (handle.generation == 0 || handle.index >= records.size()) return false;
    const auto& record = records[handle.index];
    return record && record->generation == handle.generation && !record->stopped;
}

size_t Scheduler::RunningCount() const {
    size_t n = 0;
    for (const auto& r : records) n += (r && !r->stopped) ? 1 : 0;
    return n;
}

void Scheduler::TickUpdate() {
    stash.clear();
    const uint64_t frame = Time::FrameCount();
    // Slots appended during this tick are left for the next one; a sequence started in a reused
    // slot is held back by the frame check below.
    const size_t count = records.size();
    for (uint32_t i = 0; i < count && i < records.size(); ++i) {
        Record* r = records[i].get();
        if (r == nullptr || r->stopped || r->resuming) continue;
        if (!OwnerAlive(*r)) {
            Reap(i);
            continue;
        }
        // A wait begun in frame 10 is looked at again from frame 11 on, so even a wait of zero
        // seconds takes a frame.
        if (r->frame >= frame) continue; // never resumed in the frame it waited
        bool ready = false;
        switch (r->kind) {
        case WaitKind::ScaledTime: ready = Time::TimeSinceStart() >= r->until; break;
        case WaitKind::RealTime: ready = Time::RealTimeSinceStart() >= r->until; break;
        case WaitKind::NextFrame: ready = true; break;
        case WaitKind::Condition: ready = !r->condition || r->condition(); break;
        case WaitKind::EndOfFrame:
        case WaitKind::Child:
        case WaitKind::None: break;
        }
        // The condition may have stopped or destroyed the record.
        if (ready && records[i].get() == r && !r->stopped) Resume(*r);
    }
}

void Scheduler::TickEndOfFrame() {
    const size_t count = records.size();
    // Gathered before anything resumes, so a sequence that begins an end-of-frame wait in a slot
    // not listed here stays until the next call.
    std::vector<uint32_t> due;
    for (uint32_t i = 0; i < count; ++i) {
        Record* r = records[i].get();
        if (r != nullptr && !r->stopped && !r->resuming && r->kind == WaitKind::EndOfFrame) due.push_back(i);
    }
    for (uint32_t i : due) {
        Record* r = records[i].get();
        if (r == nullptr || r->stopped || r->kind != WaitKind::EndOfFrame) continue;
        if (!OwnerAlive(*r)) {
            Reap(i);
            continue;
        }
        Resume(*r);
    }
}

// Rethrows to learn the type, logs and swallows the error. The task then counts as finished, so a
// parent awaiting it carries on as if it had returned normally.
void Task::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("A sequence failed: ") + e.what());
    } catch (...) {
        Log::Error("A sequence failed with an unknown error");
    }
}

bool SequenceHandle::IsRunning() const { return Scheduler::Current().IsRunning(*this); }
void SequenceHandle::Stop() { Scheduler::Current().Stop(*this); }

} // namespace engine
