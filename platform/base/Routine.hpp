#pragma once
#include <cstdint>
#include <exception>
#include "platform/base/Coroutine.hpp"

namespace Halden {

// Inside a routine, `co_await NextFrame{}` waits until the next frame's
// routine pass, which runs right after the frame's Update callbacks.
struct NextFrame {};

// Names a started routine. Safe to keep and query after the routine ended.
class RoutineHandle {
public:
    RoutineHandle() = default;

    // False once the routine finished or was stopped (and for an empty handle).
    bool IsRunning() const;

    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;

private:
    friend class RoutineScheduler;
    RoutineHandle(std::uint32_t slot, std::uint32_t generation) : slot_(slot), generation_(generation) {}

    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;  // 0 names no routine
};

// A resumable routine: a coroutine that a behaviour runs with StartRoutine.
// Inside one:
//   co_await NextFrame{};        wait one frame
//   co_await handle;             wait until a started routine has ended
//   co_await OtherRoutine();     run another routine for the same behaviour and wait for it
//   co_return;                   end
// A routine that was never started does nothing and frees itself.
class Routine {
public:
    struct promise_type;
    using Handle = co::coroutine_handle<promise_type>;

    struct NextFrameAwaiter {
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle self) const;
        void await_resume() const noexcept {}
    };

    struct HandleAwaiter {
        RoutineHandle target;
        bool await_ready() const { return !target.IsRunning(); }
        bool await_suspend(Handle self) const;
        void await_resume() const noexcept {}
    };

    struct ChildAwaiter {
        Handle child;  // owned until started
        explicit ChildAwaiter(Handle c) : child(c) {}
        ChildAwaiter(const ChildAwaiter&) = delete;
        ChildAwaiter& operator=(const ChildAwaiter&) = delete;
        ~ChildAwaiter();
        bool await_ready() const noexcept { return false; }
        bool await_suspend(Handle self);
        void await_resume() const noexcept {}
    };

    struct promise_type {
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        // Nothing runs until the routine is started, so an unstarted one is inert.
        co::suspend_always initial_suspend() noexcept { return {}; }
        // Kept suspended at the end so the scheduler sees it finished and frees it.
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }

        NextFrameAwaiter await_transform(NextFrame) noexcept { return {}; }
        HandleAwaiter await_transform(RoutineHandle target) noexcept { return {target}; }
        ChildAwaiter await_transform(Routine&& child) noexcept { return ChildAwaiter(child.Release()); }

        std::uint32_t slot = 0;  // the scheduler's record of this routine, once started
        std::exception_ptr exception;
    };

    Routine(Routine&& other) noexcept;
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // False once started or moved from.
    bool startable() const { return static_cast<bool>(handle_); }

private:
    friend class RoutineScheduler;
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle Release();

    Handle handle_;
};

}  // namespace Halden
