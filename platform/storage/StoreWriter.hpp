#pragma once
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/storage/PreferencesStore.hpp"

namespace Halden {

// Writes values into a preferences store on a thread of its own, so that a
// frame hands over the bytes and goes on while the disk flushes them. One
// write per key waits at most: a newer value for the key replaces one that
// has not started; values for other keys wait beside it, and are written in
// the order their keys were first queued. Outcomes are collected on the owner's thread with TakeFinished.
// On the web (no threads) every write is done at once.
class StoreWriter {
public:
    StoreWriter() = default;
    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;
    // Finishes the queued write, then ends the thread.
    ~StoreWriter();

    // Queues `value` for `key` of `store`. The bytes are copied into a buffer
    // kept from one write to the next, so a steady stream of writes of about
    // the same size allocates nothing here. `store` must stay alive until
    // the write has finished (Flush).
    void Write(PreferencesStore& store, std::string_view key, std::string_view value);
    // Returns once every queued write has finished.
    void Flush();
    // Whether a write finished since the last call; then `out` gets the
    // outcome of the latest one, and of the latest failure if a later write
    // succeeded (a failure is never hidden by a success).
    bool TakeFinished(StoreStatus& out);

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::thread thread_;
    bool stop_ = false;
    bool writing_ = false;
    // One per key ever written; kept, so that its buffer is reused.
    struct Slot {
        PreferencesStore* store = nullptr;
        std::string key;
        std::string pending;  // the queued bytes
        bool queued = false;
    };
    std::vector<Slot> slots_;
    bool AnyQueued() const;
    std::string key_;      // the key being written
    std::string current_;  // the bytes being written; swapped with a slot's pending
    StoreStatus result_;
    std::atomic<bool> finished_{false};
};

}  // namespace Halden
