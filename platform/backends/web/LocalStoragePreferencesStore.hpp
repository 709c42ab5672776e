#pragma once
#include "platform/storage/PreferencesStore.hpp"

namespace Halden {

// The preferences on the page's localStorage, one item per key, kept across
// visits. Synchronous: a save made while the page is being hidden is in the
// browser's hands when the call returns. Where the page's loader opened a
// copy in IndexedDB (window.plomaDurable), every write goes there too, with
// strict durability, since localStorage reaches the disk only seconds later;
// a read takes the newer of the two copies. Storage can be full or switched off
// by privacy settings; such a failure comes back as the call's error (with
// the browser's reason) and is never thrown into the game. Values are UTF-8
// text and come back byte for byte; one that is not valid UTF-8 is refused
// rather than stored altered.
class LocalStoragePreferencesStore final : public PreferencesStore {
public:
    StoreRead GetString(std::string_view key) const override;
    StoreStatus SetString(std::string_view key, std::string_view value) override;
    // False, with a console warning, when storage cannot be read.
    bool HasKey(std::string_view key) const override;
    StoreStatus DeleteKey(std::string_view key) override;
};

}  // namespace Halden
