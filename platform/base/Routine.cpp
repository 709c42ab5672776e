/*
 * Keeps a coroutine frame owned by exactly one object until it is started, and turns each co_await
 * into a request to the current scheduler. The awaiters find the waiting routine by the slot
 * number that the scheduler stored in its promise.
 */
#include "platform/base/Routine.hpp"

#include <utility>

#include "platform/base/RoutineScheduler.hpp"

namespace Halden {

bool RoutineHandle::IsRunning() const {
    return RoutineScheduler::Current().IsRunning(*this);
}

Routine::Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) {
        handle_.destroy();
    }
}

Routine::Handle Routine::Release() {
    return std::exchange(handle_, {});
}

void Routine::NextFrameAwaiter::await_suspend(Handle self) const {
    RoutineScheduler::Current().WaitForFrame(self.promise().slot);
}

bool Routine::HandleAwaiter::await_suspend(Handle self) const {
    return RoutineScheduler::Current().WaitForRoutine(self.promise().slot, target, false);
}

Routine::ChildAwaiter::~ChildAwaiter() {
    if (child) {
        child.destroy();
    }
}

bool Routine::ChildAwaiter::await_suspend(Handle self) {
    RoutineScheduler& scheduler = RoutineScheduler::Current();
    const std::uint32_t slot = self.promise().slot;
    // The child runs up to its first wait inside this call. Emptying `child` first keeps the
    // awaiter's destructor from freeing a frame that is no longer its own.
    const RoutineHandle started = scheduler.StartChild(slot, std::exchange(child, {}));
    return scheduler.WaitForRoutine(slot, started, true);
}

}  // namespace Halden
