/*
 * Forwards to a memory store, except that a read or write of the key chosen to fail returns an
 * error before the inner store is reached, so a failed write leaves the stored text unchanged.
 */
#pragma once
#include <string>
#include <string_view>

#include "platform/storage/MemoryPreferencesStore.hpp"

namespace PlomaTest {

// A memory store whose reads or writes of one key fail, like a broken disk.
class FaultyStore final : public Halden::PreferencesStore {
public:
    std::string failReadOf;
    std::string failWriteOf;
    Halden::MemoryPreferencesStore inner;

    Halden::StoreRead GetString(std::string_view key) const override {
        if (key == failReadOf) {
            return {std::nullopt, "input/output error"};
        }
        return inner.GetString(key);
    }
    Halden::StoreStatus SetString(std::string_view key, std::string_view value) override {
        if (key == failWriteOf) {
            return {"no space left on device"};
        }
        return inner.SetString(key, value);
    }
    // Does not look at the failing keys: a key whose read fails still counts as present.
    bool HasKey(std::string_view key) const override { return inner.HasKey(key); }
    Halden::StoreStatus DeleteKey(std::string_view key) override { return inner.DeleteKey(key); }
    Halden::StoreStatus RenameKey(std::string_view from, std::string_view to) override {
        // A rename counts as a write of its destination, so on failure the value stays under
        // `from`.
        if (to == failWriteOf) {
            return {"no space left on device"};
        }
        return inner.RenameKey(from, to);
    }
};

}  // namespace PlomaTest
