#pragma once
#include <filesystem>

#include "platform/storage/PreferencesStore.hpp"

namespace Halden {

// Keeps the value of key K in the file <dataDir>/K. A write goes to a
// temporary file in the same folder, is flushed to the disk and then renamed
// over the old file, and the folder is flushed too: a write cut short (a
// crash, power loss) leaves the old value or the new one, never a mix.
// Temporaries are hidden files (".K.<random>"), which no key can name.
class FilePreferencesStore final : public PreferencesStore {
public:
    // `dataDir` must exist (DataDirectory::Resolve makes it).
    explicit FilePreferencesStore(std::filesystem::path dataDir);

    const std::filesystem::path& dataDir() const { return dataDir_; }

    StoreRead GetString(std::string_view key) const override;
    StoreStatus SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    StoreStatus DeleteKey(std::string_view key) override;

private:
    std::filesystem::path dataDir_;
};

}  // namespace Halden
