/*
 * Keeps started coroutines in a table of reusable slots and resumes each one when its wait is
 * over. Launch fills a slot and runs the coroutine at once; during that run the awaiters record
 * what it waits for, and Resume then either leaves it suspended or passes it to End. End frees the
 * slot, stops an awaited child and wakes the waiters. BeginFrame has to come before ResumeFrame in
 * each frame, since the frame count decides which frame waits are over. Any resume can grow the
 * table, so references into it are fetched again afterwards.
 */
#include "platform/base/RoutineScheduler.hpp"

#include <utility>

#include "platform/base/Check.hpp"

namespace Halden {

namespace {
RoutineScheduler* currentScheduler = nullptr;
}  // namespace

RoutineScheduler& RoutineScheduler::Current() {
    if (currentScheduler != nullptr) {
        return *currentScheduler;
    }
    static RoutineScheduler* resting = new RoutineScheduler();
    return *resting;
}

void RoutineScheduler::SetCurrent(RoutineScheduler* scheduler) {
    currentScheduler = scheduler;
}

RoutineScheduler::~RoutineScheduler() {
    if (currentScheduler == this) {
        currentScheduler = nullptr;
    }
    for (Record& r : records_) {
        if (r.coroutine) {
            // The record is emptied before the frame is destroyed, so code run by the destructors
            // of its locals no longer finds it running.
            std::exchange(r.coroutine, {}).destroy();
        }
    }
}

RoutineHandle RoutineScheduler::Start(const Behaviour* owner, Routine routine) {
    Check(owner != nullptr, "RoutineScheduler::Start: a routine needs an owning behaviour");
    Check(routine.startable(), "RoutineScheduler::Start: the routine was already started or moved from");
    return Launch(owner, routine.Release());
}

RoutineHandle RoutineScheduler::Launch(const Behaviour* owner, Routine::Handle coroutine) {
    std::uint32_t slot;
    // A reused slot keeps the generation that End gave it, so handles to its former routine do not
    // match the new one.
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(records_.size());
        records_.emplace_back();
    }
    Record& r = records_[slot];
    r.coroutine = coroutine;
    r.owner = owner;
    coroutine.promise().slot = slot;
    // Taken before the first run, because the routine may end during it and the slot then moves on
    // to another generation. The caller gets a handle that simply reads as not running.
    const RoutineHandle handle(slot, r.generation);
    Resume(slot);
    return handle;
}

RoutineHandle RoutineScheduler::StartChild(std::uint32_t parentSlot, Routine::Handle child) {
    const Record& parent = records_[parentSlot];
    if (parent.stopRequested) {
        child.destroy();  // the parent is on its way out; so is the child
        return {};
    }
    // The child gets the parent's owner, so StopAll for that behaviour reaches both.
    return Launch(parent.owner, child);
}

void RoutineScheduler::Resume(std::uint32_t slot) {
    Routine::Handle coroutine = records_[slot].coroutine;
    records_[slot].running = true;
    // Cleared before resuming, because the awaiters set the next wait during the resume; clearing
    // it afterwards would lose that wait.
    records_[slot].wait = Wait::Nothing;
    coroutine.resume();
    // The routine may have started others, so the record may have moved.
    Record& r = records_[slot];
    r.running = false;
    if (coroutine.done() || r.stopRequested) {
        End(slot, true);
    }
}

void RoutineScheduler::End(std::uint32_t slot, bool wakeWaitersNow) {
    Record& r = records_[slot];
    Routine::Handle coroutine = r.coroutine;
    const RoutineHandle ended(slot, r.generation);
    // Read before the record is reset below. Only a child started by co_await stops with its
    // parent; a routine awaited through its handle goes on running.
    const RoutineHandle child = r.wait == Wait::Routine && r.targetIsChild ? r.target : RoutineHandle();
    const std::exception_ptr failure = coroutine.promise().exception;

    // Free the slot before the coroutine's locals are destroyed: their
    // destructors may start or stop routines.
    const std::uint32_t nextGeneration = r.generation + 1;
    r = Record();
    // The new generation makes old handles to this slot stale. After 4294967295 the sum wraps to
    // 0, which names no routine, so it becomes 1.
    r.generation = nextGeneration == 0 ? 1 : nextGeneration;
    freeSlots_.push_back(slot);
    coroutine.destroy();

    Stop(child);
    WakeWaitersOf(ended, wakeWaitersNow);
    // Rethrown last, when the slot is free and the waiters are woken. From Resume it travels out
    // to whoever called Start or ResumeFrame.
    if (failure) {
        std::rethrow_exception(failure);
    }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!IsRunning(handle)) {
        return;
    }
    Record& r = records_[handle.slot_];
    if (r.running) {
        // Still on the call stack (it stopped itself, say by deactivating its
        // own object): it is freed as soon as it hands control back.
        r.stopRequested = true;
        // Without an owner, a later StopAll passes over this record while it unwinds.
        r.owner = nullptr;
        return;
    }
    End(handle.slot_, false);
}

void RoutineScheduler::StopAll(const Behaviour* owner) {
    if (owner == nullptr) {
        return;
    }
    // Indices and a size read anew each round stay valid when a destructor run by Stop starts a
    // routine and the table grows.
    for (std::uint32_t i = 0; i < records_.size(); ++i) {
        if (records_[i].coroutine && records_[i].owner == owner) {
            Stop(RoutineHandle(i, records_[i].generation));
        }
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return handle.generation_ != 0 && handle.slot_ < records_.size() &&
           records_[handle.slot_].generation == handle.generation_ && records_[handle.slot_].coroutine;
}

const Behaviour* RoutineScheduler::OwnerOf(RoutineHandle handle) const {
    return IsRunning(handle) ? records_[handle.slot_].owner : nullptr;
}

void RoutineScheduler::WaitForFrame(std::uint32_t slot) {
    Record& r = records_[slot];
    r.wait = Wait::NextFrame;
    r.sinceFrame = frames_;
}

bool RoutineScheduler::WaitForRoutine(std::uint32_t slot, RoutineHandle target, bool targetIsChild) {
    Record& r = records_[slot];
    if (r.stopRequested) {
        return true;  // suspend so that it is freed
    }
    if (!IsRunning(target)) {
        return false;
    }
    Check(target != RoutineHandle(slot, r.generation), "a routine cannot wait for itself");
    r.wait = Wait::Routine;
    r.target = target;
    r.targetIsChild = targetIsChild;
    return true;
}

void RoutineScheduler::WakeWaitersOf(RoutineHandle ended, bool now) {
    for (std::uint32_t i = 0; i < records_.size(); ++i) {
        Record& r = records_[i];
        if (!r.coroutine || r.wait != Wait::Routine || r.target != ended) {
            continue;
        }
        if (now && !r.running) {
            Resume(i);
        } else {
            // Ready leaves the waiter suspended until ResumeFrame reaches its slot, so Stop does
            // not run other routines inside its caller.
            r.wait = Wait::Ready;
        }
    }
}

void RoutineScheduler::ResumeFrame() {
    for (std::uint32_t i = 0; i < records_.size(); ++i) {
        const Record& r = records_[i];
        if (!r.coroutine || r.running || r.stopRequested) {
            continue;
        }
        // A routine that begins waiting in frame 8 stores 8. In that frame's pass 8 < 8 is false,
        // so it stays suspended; in frame 9 it is due. This also keeps routines started during the
        // pass from running twice in it.
        const bool due = (r.wait == Wait::NextFrame && r.sinceFrame < frames_) || r.wait == Wait::Ready ||
                         (r.wait == Wait::Routine && !IsRunning(r.target));
        if (due) {
            Resume(i);
        }
    }
}

}  // namespace Halden
