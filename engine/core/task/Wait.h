#pragma once
#include <functional>
#include <vector>

#include "engine/core/task/Scheduler.h"

namespace engine {

// What a timed sequence can wait for: `co_await WaitSeconds(0.25f);`

struct WaitSeconds { // scaled game time
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

struct WaitRealSeconds { // unaffected by the time scale
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

struct EndOfFrame { // after the frame is drawn
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

// Checked once a frame after the updates; goes on the first frame it holds.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<> h);
    void await_resume() const noexcept {}
};

WaitUntil WaitWhile(std::function<bool()> condition);
WaitUntil WaitForAll(std::vector<SequenceHandle> sequences);

} // namespace engine
