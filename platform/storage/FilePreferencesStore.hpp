#pragma once
#include <filesystem>

#include "platform/storage/PreferencesStore.hpp"

namespace Halden {

// Keeps the value of key K in the file <dataDir>/K. A write goes to a
// temporary file in the same folder, is flushed to the disk and then renamed
// over the old file, and the folder is flushed too: a write cut short (a
// crash, power loss) leaves the old value or the new one, never a mix.
// Temporaries are hidden files (".K.<random>.ploma-save"), which no key can
// name; those a killed run left behind are removed when the store is opened,
// and no other file is.
//
// Only regular files are read, opened without blocking (a pipe or a device
// under a key's name is an error, never a hang), and at most MAX_VALUE_SIZE
// bytes of them. A key whose file is a symbolic link is written through to
// the link's target: the temporary goes beside the target and is renamed
// over it, so the link stays and the file it names is updated atomically.
class FilePreferencesStore final : public PreferencesStore {
public:
    // `dataDir` must exist (DataDirectory::Resolve makes it).
    explicit FilePreferencesStore(std::filesystem::path dataDir);

    StoreRead GetString(std::string_view key) const override;
    StoreStatus SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    StoreStatus DeleteKey(std::string_view key) override;
    // Renames the file itself (a link moves as a link).
    StoreStatus RenameKey(std::string_view from, std::string_view to) override;
    bool writesAreSlow() const override { return true; }

    // Writes, flushes and removes a small probe file: empty when the folder
    // takes writes, else why not (read-only, full, gone).
    StoreStatus CheckWritable() const;

private:
    void RemoveStaleTemporaries() const;

    std::filesystem::path dataDir_;
};

}  // namespace Halden
