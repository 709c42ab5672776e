#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Halden {

// What a store call did: empty `error` on success, else what failed and why.
struct [[nodiscard]] StoreStatus {
    std::string error;
    bool ok() const { return error.empty(); }
};

// A stored value: `value` is empty when the key holds none. A value that
// exists but cannot be read is an error, never a missing key, so a damaged
// or unreadable save is not mistaken for a fresh game and overwritten.
struct [[nodiscard]] StoreRead {
    std::optional<std::string> value;
    std::string error;
    bool ok() const { return error.empty(); }
};

// The device's key-value preferences: one text value per key, kept across
// restarts. Keys are plain names: not empty, not starting with '.', and free
// of '/', '\', NUL and other control characters; other keys are refused with
// an error (they would name other files or hidden temporaries).
class PreferencesStore {
public:
    virtual ~PreferencesStore() = default;

    virtual StoreRead GetString(std::string_view key) const = 0;
    // Durable when it returns ok; on failure the previous value is intact.
    virtual StoreStatus SetString(std::string_view key, std::string_view value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    // Deleting a key that holds nothing is no error.
    virtual StoreStatus DeleteKey(std::string_view key) = 0;

    // Empty when `key` is acceptable, else why not.
    static std::string CheckKey(std::string_view key);
};

}  // namespace Halden
