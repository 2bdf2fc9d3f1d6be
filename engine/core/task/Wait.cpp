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

void WaitUntil::await_suspend(coro::coroutine_handle<> h) {
    Scheduler::Current().Suspend(h, WaitKind::Condition, 0, std::move(condition));
}

WaitUntil WaitWhile(std::function<bool()> condition) {
    return WaitUntil{[c = std::move(condition)] { return !c(); }};
}

WaitUntil WaitForAll(std::vector<SequenceHandle> sequences) {
    return WaitUntil{[s = std::move(sequences)] {
        for (const SequenceHandle& h : s) {
            if (h.IsRunning()) return false;
        }
        return true;
    }};
}

} // namespace engine
