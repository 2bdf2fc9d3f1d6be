#pragma once
#include <cstdint>
#include <functional>
#include <type_traits>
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
// g++ 12 may destroy temporaries of a co_await expression twice, so the awaiter keeps its
// condition with the scheduler and holds only a number: nothing in it can be freed twice.
// For the same reason an inline condition may capture only what is trivially destroyed (this,
// pointers, numbers, Refs); the helpers below build heap-owning conditions where it is safe.
class WaitUntil {
public:
    template <class F>
        requires std::is_invocable_r_v<bool, F&>
    explicit WaitUntil(F condition) : WaitUntil(Owned{}, std::function<bool()>(std::move(condition))) {
        static_assert(std::is_trivially_destructible_v<F>,
                      "capture pointers or Refs, not owners: g++ 12 may destroy co_await temporaries twice");
    }
    // A condition that owns memory: make it inside a function or as a named local, never as a
    // lambda written inside the co_await expression.
    static WaitUntil Owning(std::function<bool()> condition) { return WaitUntil(Owned{}, std::move(condition)); }
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<> h) const;
    void await_resume() const noexcept {}

private:
    struct Owned {};
    WaitUntil(Owned, std::function<bool()> condition);
    uint64_t stashed;
};

WaitUntil WaitWhile(std::function<bool()> condition);
WaitUntil WaitForAll(std::vector<SequenceHandle> sequences);

} // namespace engine
