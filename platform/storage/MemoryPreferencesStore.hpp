#pragma once
#include <map>

#include "platform/storage/PreferencesStore.hpp"

namespace Halden {

// A store that lives as long as the object, for tests. It refuses the same keys as the file store.
class MemoryPreferencesStore final : public PreferencesStore {
public:
    StoreRead GetString(std::string_view key) const override;
    StoreStatus SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    StoreStatus DeleteKey(std::string_view key) override;
    StoreStatus RenameKey(std::string_view from, std::string_view to) override;
    // Puts `value` in place as something other than the game would (a value
    // too large for SetString), for tests of what a read then does.
    void Plant(std::string_view key, std::string_view value) {
        values_.insert_or_assign(std::string(key), std::string(value));
    }

private:
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace Halden
