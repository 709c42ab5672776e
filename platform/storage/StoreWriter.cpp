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
        Slot* slot = nullptr;
        for (Slot& known : slots_) {
            if (known.key == key && known.store == &store) {
                slot = &known;
                break;
            }
        }
        if (slot == nullptr) {
            slot = &slots_.emplace_back();
            slot->store = &store;
            slot->key.assign(key);
        }
        if (slot->pending.capacity() < value.size()) {
            slot->pending.reserve(value.size() * 2);  // room for the record to grow a little
        }
        slot->pending.assign(value);
        slot->queued = true;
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
    idle_.wait(lock, [this] { return !AnyQueued() && !writing_; });
}

bool StoreWriter::AnyQueued() const {
    for (const Slot& slot : slots_) {
        if (slot.queued) {
            return true;
        }
    }
    return false;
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
        wake_.wait(lock, [this] { return AnyQueued() || stop_; });
        Slot* next = nullptr;
        for (Slot& slot : slots_) {
            if (slot.queued) {
                next = &slot;
                break;
            }
        }
        if (next == nullptr) {
            return;  // stopping, nothing left to write
        }
        std::swap(current_, next->pending);
        PreferencesStore* store = next->store;
        // The slot stays where it is while the lock is free: only Write adds
        // slots, at the end, and the key is read before the lock is given up.
        key_.assign(next->key);
        next->queued = false;
        writing_ = true;
        lock.unlock();
        StoreStatus status = store->SetString(key_, current_);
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
