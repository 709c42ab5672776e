/*
 * Checks that queued writes to different keys all land and that a newer value replaces a waiting
 * one for the same key. The store used here blocks inside SetString until released, which pins the
 * first write in progress while the test queues more behind it. Both sides meet through two flags
 * guarded by one mutex.
 */
#include "platform/storage/StoreWriter.hpp"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>

#include "platform/storage/MemoryPreferencesStore.hpp"

namespace {

// Holds its first write until released, so that more writes queue behind it.
class HeldStore : public Halden::PreferencesStore {
public:
    Halden::StoreRead GetString(std::string_view key) const override { return values_.GetString(key); }
    bool HasKey(std::string_view key) const override { return values_.HasKey(key); }
    Halden::StoreStatus DeleteKey(std::string_view key) override { return values_.DeleteKey(key); }
    Halden::StoreStatus RenameKey(std::string_view from, std::string_view to) override {
        return values_.RenameKey(from, to);
    }
    Halden::StoreStatus SetString(std::string_view key, std::string_view value) override {
        {
            std::unique_lock lock(mutex_);
            started_ = true;
            startedCv_.notify_all();
            // The predicate makes an early Release count, and released_ stays true, so later
            // writes pass straight through.
            releaseCv_.wait(lock, [this] { return released_; });
        }
        // Runs after the lock is dropped; values_ is not guarded by mutex_, so the test reads it
        // only after Flush.
        return values_.SetString(key, value);
    }
    void WaitUntilWriting() {
        std::unique_lock lock(mutex_);
        startedCv_.wait(lock, [this] { return started_; });
    }
    void Release() {
        const std::lock_guard lock(mutex_);
        released_ = true;
        releaseCv_.notify_all();
    }

private:
    Halden::MemoryPreferencesStore values_;
    std::mutex mutex_;
    std::condition_variable startedCv_;
    std::condition_variable releaseCv_;
    bool started_ = false;
    bool released_ = false;
};

}  // namespace

TEST(StoreWriter, WritesQueuedForTwoKeysBothLandAndTheNewestValueOfAKeyWins) {
    HeldStore store;
    Halden::StoreWriter writer;
    writer.Write(store, "GameSave", "first");
    // Without this wait "first" might still be queued when "second" arrives.
    store.WaitUntilWriting();
    writer.Write(store, "FieldSave", "field");
    writer.Write(store, "GameSave", "second");
    writer.Write(store, "GameSave", "third");  // replaces "second", which has not started
    // Has to precede Flush, because the first write cannot finish until it is released.
    store.Release();
    writer.Flush();
    EXPECT_EQ(store.GetString("GameSave").value, "third");
    EXPECT_EQ(store.GetString("FieldSave").value, "field");
    Halden::StoreStatus status;
    ASSERT_TRUE(writer.TakeFinished(status));
    EXPECT_TRUE(status.ok()) << status.error;
}
