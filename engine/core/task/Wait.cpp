/*
 * Turns each awaitable into a wait held by the scheduler. Timed waits are stored as an absolute
 * deadline, so 0.25 seconds begun at 12.5 end at 12.75. A condition is stashed on construction and
 * fetched by its number when the wait begins.
 */
#include "engine/core/task/Wait.h"

#include "engine/core/Time.h"

namespace engine {

void WaitSeconds::await_suspend(coro::coroutine_handle<> h) const {
    Scheduler::Current().Suspend(h, WaitKind::ScaledTime, Time::TimeSinceStart() + seconds);
}

void WaitRealSeconds::await_suspend(coro::coroutine_handle<> h) const {
    Scheduler::Current().Suspend(h, WaitKind::RealTime, Time::RealTimeSinceStart() + seconds);
}

void NextFrame::await_suspend(coro::coroutine_handle<> h) const {
    Scheduler::Current().Suspend(h, WaitKind::NextFrame);
}

void EndOfFrame::await_suspend(coro::coroutine_handle<> h) const {
    Scheduler::Current().Suspend(h, WaitKind::EndOfFrame);
}

WaitUntil::WaitUntil(Owned, std::function<bool()> condition)
    : stashed(Scheduler::Current().StashCondition(std::move(condition))) {}

void WaitUntil::await_suspend(coro::coroutine_handle<> h) const {
    Scheduler& scheduler = Scheduler::Current();
    scheduler.Suspend(h, WaitKind::Condition, 0, scheduler.TakeCondition(stashed));
}

WaitUntil WaitWhile(std::function<bool()> condition) {
    return WaitUntil::Owning([c = std::move(condition)] { return !c(); });
}

// A sequence that was stopped counts as finished just like one that ran out, and an empty list
// holds at the first check.
WaitUntil WaitForAll(std::vector<SequenceHandle> sequences) {
    return WaitUntil::Owning([s = std::move(sequences)] {
        for (const SequenceHandle& h : s) {
            if (h.IsRunning()) return false;
        }
        return true;
    });
}

} // namespace engine
