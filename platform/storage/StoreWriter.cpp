/*
 * Hands values from the owner's thread to a writing thread through one waiting slot. Write fills
 * the slot and wakes Run, which takes it, saves it unlocked and leaves the outcome for
 * TakeFinished. The mutex guards the slot, the flags and the result.
 */
#include "platform/storage/StoreWriter.hpp"

#include <csignal>

#if !defined(__EMSCRIPTEN__)
#include <pthread.h>
#endif

namespace Halden {

StoreWriter::~StoreWriter() {
    if (!thread_.joinable()) {
        return;
    }
    {
        // Set under the lock, so the thread cannot miss it between testing its condition and going
        // to sleep.
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void StoreWriter::Write(PreferencesStore& store, std::string_view key, std::string_view value) {
#if defined(__EMSCRIPTEN__)
    StoreStatus status = store.SetString(key, value);
    const std::lock_guard lock(mutex_);
    if (result_.ok() || !finished_) {
        result_ = std::move(status);
    }
    finished_ = true;
#else
    {
        const std::lock_guard lock(mutex_);
        store_ = &store;
        key_.assign(key);
        if (pending_.capacity() < value.size()) {
            pending_.reserve(value.size() * 2);  // room for the record to grow a little
        }
        pending_.assign(value);
        queued_ = true;
        // The first write starts the thread. It inherits the signal mask of this moment, so
        // signals are blocked just before and restored after.
        if (!thread_.joinable()) {
            // Signals stay with the frame thread, which decides how the run ends.
            sigset_t all;
            sigset_t previous;
            sigfillset(&all);
            pthread_sigmask(SIG_BLOCK, &all, &previous);
            thread_ = std::thread(&StoreWriter::Run, this);
            pthread_sigmask(SIG_SETMASK, &previous, nullptr);
        }
    }
    wake_.notify_one();
#endif
}

void StoreWriter::Flush() {
    std::unique_lock lock(mutex_);
    // Both flags are needed: `queued_` is already false while the bytes are being saved.
    idle_.wait(lock, [this] { return !queued_ && !writing_; });
}

bool StoreWriter::TakeFinished(StoreStatus& out) {
    // Lets a frame with nothing to collect return without taking the lock.
    if (!finished_.load(std::memory_order_acquire)) {
        return false;
    }
    const std::lock_guard lock(mutex_);
    std::swap(out, result_);
    result_ = StoreStatus{};
    finished_ = false;
    return true;
}

void StoreWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return queued_ || stop_; });
        // Tested before stopping, so a write queued ahead of the destructor is still saved.
        if (!queued_) {
            return;  // stopping, nothing left to write
        }
        // Swapping keeps both buffers' memory for later writes.
        std::swap(current_, pending_);
        // Store and key are copied out because Write may change them once the lock is released.
        PreferencesStore* store = store_;
        const std::string key = key_;
        queued_ = false;
        writing_ = true;
        lock.unlock();
        StoreStatus status = store->SetString(key, current_);
        lock.lock();
        writing_ = false;
        // A failure stays until it is collected, even if a later write works.
        if (!finished_ || result_.ok()) {
            result_ = std::move(status);
        }
        finished_.store(true, std::memory_order_release);
        idle_.notify_all();
    }
}

}  // namespace Halden
