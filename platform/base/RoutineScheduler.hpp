#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/base/Routine.hpp"

namespace Halden {

class Behaviour;

// Runs every started routine. A routine belongs to the behaviour that started
// it and is stopped (its coroutine freed, never resumed again) when that
// behaviour asks, is destroyed or its object is deactivated.
//
// Resumption order is fixed: the frame's routine pass resumes routines whose
// frame wait is over in slot order; a routine that ends while running resumes
// its waiters at once, in the same pass; the waiters of a routine stopped from
// outside (by a callback, say) continue at the next pass, never inside the
// callback that stopped it.
class RoutineScheduler {
public:
    // The engine owns one per run and makes it current while it runs (and
    // while its scene is built or torn down); with no engine alive, a resting
    // scheduler of the process that is never destroyed, so that behaviours
    // dying late can still stop their routines there.
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    // Frees the routines still running (their owners are gone by then) and
    // stops being current.
    ~RoutineScheduler();

    static RoutineScheduler& Current();
    // Called by the owner; nullptr goes back to the resting scheduler.
    static void SetCurrent(RoutineScheduler* scheduler);

    // Runs `routine` at once up to its first wait. `owner` is the behaviour
    // whose life the routine shares.
    RoutineHandle Start(const Behaviour* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Behaviour* owner);

    bool IsRunning(RoutineHandle handle) const;
    // Owner of a running routine, nullptr otherwise.
    const Behaviour* OwnerOf(RoutineHandle handle) const;
    std::size_t runningCount() const { return records_.size() - freeSlots_.size(); }

    // Marks the start of a frame: routines that wait for a frame and began
    // waiting before this call continue in this frame's pass.
    void BeginFrame() { ++frames_; }
    // The frame's routine pass.
    void ResumeFrame();

private:
    friend struct Routine::NextFrameAwaiter;
    friend struct Routine::HandleAwaiter;
    friend struct Routine::ChildAwaiter;

    enum class Wait : std::uint8_t { Nothing, NextFrame, Routine, Ready };

    struct Record {
        Routine::Handle coroutine;  // empty: a free slot
        const Behaviour* owner = nullptr;
        std::uint32_t generation = 1;
        Wait wait = Wait::Nothing;
        std::uint64_t sinceFrame = 0;  // frame in which it started waiting for the next one
        RoutineHandle target;
        bool targetIsChild = false;  // target was started by this routine's co_await and stops with it
        bool running = false;        // on the call stack right now
        bool stopRequested = false;  // stopped while running: freed when it next returns control
    };

    // Awaiter plumbing; `slot` is the waiting routine.
    void WaitForFrame(std::uint32_t slot);
    // False when the routine need not wait (target ended, or there is none).
    bool WaitForRoutine(std::uint32_t slot, RoutineHandle target, bool targetIsChild);
    RoutineHandle StartChild(std::uint32_t parentSlot, Routine::Handle child);

    RoutineHandle Launch(const Behaviour* owner, Routine::Handle coroutine);
    void Resume(std::uint32_t slot);
    void End(std::uint32_t slot, bool wakeWaitersNow);
    void WakeWaitersOf(RoutineHandle ended, bool now);

    std::vector<Record> records_;
    std::vector<std::uint32_t> freeSlots_;
    std::uint64_t frames_ = 0;
};

}  // namespace Halden
