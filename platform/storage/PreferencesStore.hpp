#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Halden {

// What a store call did: empty `error` on success, else what failed and why.
// `warning` may be set on success: the value was written, but something
// around it is in doubt (the folder flush that makes the rename durable).
struct [[nodiscard]] StoreStatus {
    std::string error;
    std::string warning;
    bool ok() const { return error.empty(); }
};

// A stored value: `value` is empty when the key holds none. A value that
// exists but cannot be read is an error, never a missing key, so a damaged
// or unreadable save is not mistaken for a fresh game and overwritten.
// `tooLarge` marks an error for a value past MAX_VALUE_SIZE: what sits
// there is no value of ours, and it can be moved aside with RenameKey.
struct [[nodiscard]] StoreRead {
    std::optional<std::string> value;
    std::string error;
    bool tooLarge = false;
    bool ok() const { return error.empty(); }
};

// The device's key-value preferences: one text value per key, kept across
// restarts. Keys are plain names: not empty, not starting with '.', and free
// of '/', '\', NUL and other control characters; other keys are refused with
// an error (they would name other files or hidden temporaries).
class PreferencesStore {
public:
    // The largest value a store reads back; our values are a few hundred
    // bytes, so anything far larger is damage, not progress.
    static constexpr std::size_t MAX_VALUE_SIZE = std::size_t(1) << 20;

    virtual ~PreferencesStore() = default;

    virtual StoreRead GetString(std::string_view key) const = 0;
    // Durable when it returns ok; on failure the previous value is intact.
    // A value past MAX_VALUE_SIZE is refused (CheckValue).
    virtual StoreStatus SetString(std::string_view key, std::string_view value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    // Deleting a key that holds nothing is no error.
    virtual StoreStatus DeleteKey(std::string_view key) = 0;
    // Moves the value of `from` to `to`, replacing what `to` held; `from`
    // then holds nothing. Moving a key that holds nothing is an error. The
    // default reads, writes and deletes; stores that can move in place do.
    virtual StoreStatus RenameKey(std::string_view from, std::string_view to);

    // Whether a write waits for the device (a file flushed to a disk), so
    // that callers on the frame thread hand writes to a background thread.
    // Such a store takes one write at a time from another thread while the
    // owner leaves it alone.
    virtual bool writesAreSlow() const { return false; }

    // Empty when `key` is acceptable, else why not.
    static std::string CheckKey(std::string_view key);
    // Empty when `value` can be read back (MAX_VALUE_SIZE at most), else why
    // not: a store refuses to write a value its own read would refuse.
    static std::string CheckValue(std::string_view key, std::string_view value);
};

}  // namespace Halden
