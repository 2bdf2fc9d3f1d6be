#pragma once
#include <cstddef>
#include <exception>
#include <utility>

#include "engine/core/task/CoroutineCompat.h"
#include "engine/core/task/FramePool.h"

namespace engine {

// A timed sequence body: a coroutine that starts suspended and runs on the scheduler.
// Inside one, `co_await OtherTask()` runs the other to its end before going on.
class [[nodiscard]] Task {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    // No symmetric transfer: WebAssembly without tail calls cannot do it. The scheduler
    // steps from a finished child back to its parent itself (a trampoline).
    struct promise_type {
        Handle continuation; // the parent that awaits this task
        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        static void* operator new(std::size_t size) { return AllocateFrame(size); }
        static void operator delete(void* frame, std::size_t size) { FreeFrame(frame, size); }
    };

    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        void await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };

    Task() = default;
    explicit Task(Handle h) : handle(h) {}
    Task(Task&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Destroy();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Destroy(); }

    ChildAwaiter operator co_await() && noexcept { return {handle}; }
    bool IsDone() const { return !handle || handle.done(); }
    Handle GetHandle() const { return handle; }

private:
    void Destroy() {
        if (handle) handle.destroy();
        handle = {};
    }
    Handle handle;
};

} // namespace engine
