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
    return {it->second, {}};
}

StoreStatus MemoryPreferencesStore::SetString(std::string_view key, std::string_view value) {
    if (std::string error = CheckKey(key); !error.empty()) {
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

}  // namespace Halden
