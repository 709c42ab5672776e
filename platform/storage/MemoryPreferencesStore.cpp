/*
 * Keeps preferences in an in-memory map, so they vanish with the object. GetString and the calls
 * that change the map check the key first and return a refusal as an error, while HasKey simply
 * answers false for such a key. Nothing here sets a warning.
 */
#include "platform/storage/MemoryPreferencesStore.hpp"

namespace Halden {

StoreRead MemoryPreferencesStore::GetString(std::string_view key) const {
    if (std::string error = CheckKey(key); !error.empty()) {
        return {std::nullopt, std::move(error)};
    }
    const auto it = values_.find(key);
    if (it == values_.end()) {
        return {};
    }
    // SetString refuses a value this large, so it came in through Plant. Exactly 1048576 bytes
    // still read back; 1048577 do not.
    if (it->second.size() > MAX_VALUE_SIZE) {
        return {std::nullopt,
                "the value of preferences key '" + std::string(key) + "' is larger than " +
                    std::to_string(MAX_VALUE_SIZE) + " bytes",
                true};
    }
    return {it->second, {}};
}

StoreStatus MemoryPreferencesStore::SetString(std::string_view key, std::string_view value) {
    if (std::string error = CheckKey(key); !error.empty()) {
        return {std::move(error)};
    }
    if (std::string error = CheckValue(key, value); !error.empty()) {
        return {std::move(error)};
    }
    values_.insert_or_assign(std::string(key), std::string(value));
    return {};
}

bool MemoryPreferencesStore::HasKey(std::string_view key) const {
    return CheckKey(key).empty() && values_.find(key) != values_.end();
}

StoreStatus MemoryPreferencesStore::DeleteKey(std::string_view key) {
    if (std::string error = CheckKey(key); !error.empty()) {
        return {std::move(error)};
    }
    if (const auto it = values_.find(key); it != values_.end()) {
        values_.erase(it);
    }
    return {};
}

StoreStatus MemoryPreferencesStore::RenameKey(std::string_view from, std::string_view to) {
    for (const std::string_view key : {from, to}) {
        if (std::string error = CheckKey(key); !error.empty()) {
            return {std::move(error)};
        }
    }
    const auto it = values_.find(from);
    if (it == values_.end()) {
        return {"moving preferences key '" + std::string(from) + "': it holds no value"};
    }
    // Taking the value out and erasing before inserting lets a key be renamed to itself: 'a' to
    // 'a' ends with 'a' still holding its value. The size is not checked, so a value too large to
    // read can be moved aside.
    std::string value = std::move(it->second);
    values_.erase(it);
    values_.insert_or_assign(std::string(to), std::move(value));
    return {};
}

}  // namespace Halden
