#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/task/SequenceHandle.h"
#include "engine/core/task/Task.h"

namespace engine {

enum class WaitKind { None, ScaledTime, RealTime, NextFrame, EndOfFrame, Condition, Child };

// Runs timed sequences: resumes each when what it waits for has come, on the main thread.
class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    static Scheduler& Current();

    // Runs the task at once up to its first wait; `owner` is the component that carries it.
    SequenceHandle Start(ObjectId owner, Task task);
    void Stop(SequenceHandle handle);
    void StopOwnedBy(ObjectId owner);
    // Stops every sequence whose owner is gone or whose node is no longer active.
    void StopOrphans();
    bool IsRunning(SequenceHandle handle) const;
    size_t RunningCount() const;

    void TickUpdate();
    void TickEndOfFrame();

    // Called by the awaitables from inside a running sequence.
    void Suspend(coro::coroutine_handle<> leaf, WaitKind kind, double until = 0,
                 std::function<bool()> condition = {});
    void SuspendForChild(Task::Handle parent, Task::Handle child);
    // Conditions wait here between a WaitUntil's making and its co_await.
    uint64_t StashCondition(std::function<bool()> condition);
    std::function<bool()> TakeCondition(uint64_t id);

private:
    struct Record;
    void Resume(Record& record);
    void Reap(uint32_t index);
    bool OwnerAlive(const Record& record) const;

    std::vector<std::unique_ptr<Record>> records;
    std::vector<uint32_t> freeList;
    std::vector<std::unique_ptr<Record>> spareRecords; // ended records, kept for the next start
    std::vector<uint32_t> generations;
    Record* running = nullptr;
    std::vector<std::pair<uint64_t, std::function<bool()>>> stash;
    uint64_t nextStash = 1;
    Scheduler* previous = nullptr;
};

} // namespace engine
