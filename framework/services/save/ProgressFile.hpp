#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/LocalText.hpp"
#include "platform/storage/PreferencesStore.hpp"

namespace Orvane {

// The player's whole progress as one file they can keep, move to another
// device and bring back: the text of every progress key of the preferences
// store, byte for byte, in a small JSON wrapper:
//   {"format":"ploma-progress","formatVersion":1,"game":"0.3.0+3f2a9c1b7e",
//    "keys":{"GameSave":"{...}","FieldSave":"{...}"}}
// Reading one checks every record as the game's own start reads it, so a
// file the game would refuse, or would read only in part, is refused here
// and changes nothing. Importing keeps the progress it replaces under BACKUP_KEY, itself
// a progress file, so importing that brings the replaced progress back.
class ProgressFile {
public:
    static constexpr std::string_view FORMAT = "ploma-progress";
    static constexpr int FORMAT_VERSION = 1;
    // The progress keys: the record of levels, money and upgrades (always
    // there), and what stands on the field and lies on the trailer (once a
    // game has written it). A key the store does not hold is left out.
    static constexpr std::array<std::string_view, 2> KEYS = {"GameSave", "FieldSave"};
    static constexpr std::string_view REQUIRED_KEY = "GameSave";
    static constexpr std::string_view BACKUP_KEY = "ProgressBackup";
    // The file name offered to the player.
    static constexpr std::string_view FILE_NAME = "ploma-progress.json";
    // Far above a real progress (a few KB); a larger file is no export of ours.
    static constexpr std::size_t MAX_FILE_SIZE = 4 * Halden::PreferencesStore::MAX_VALUE_SIZE;

    struct Entry {
        std::string key;
        std::string text;
    };
    // A file that was read and checked, ready to go into a store.
    struct Read {
        std::vector<Entry> entries;  // in KEYS order
        std::string game;            // the version that wrote it
        int level = 0;               // the record's level number (from 1) and money, to show the player
        int money = 0;
        std::string error;       // empty when the file can be imported; for the log
        Halden::LocalText said;  // the error for the player
        bool ok() const { return error.empty(); }
    };
    struct Written {
        std::string text;
        std::string error;
        Halden::LocalText said;
        bool ok() const { return error.empty(); }
    };
    // The string tables' keys of why a file cannot be written or read.
    static constexpr const char* NONE_YET = "progress.noneYet";
    static constexpr const char* UNREADABLE = "progress.unreadable";
    static constexpr const char* TOO_LARGE = "progress.tooLarge";
    static constexpr const char* NOT_OURS = "progress.notOurs";
    static constexpr const char* NO_VERSION = "progress.noVersion";
    static constexpr const char* NEWER = "progress.newer";
    static constexpr const char* EMPTY = "progress.empty";
    static constexpr const char* FOREIGN = "progress.foreign";
    static constexpr const char* DAMAGED = "progress.damaged";
    static constexpr const char* NOT_WRITTEN = "progress.notWritten";  // an import that failed part-way

    // The store's progress as a file; an error when there is no progress yet
    // or a key cannot be read.
    static Written Export(const Halden::PreferencesStore& store, std::string_view gameVersion);
    static Read Parse(std::string_view file);
    // Puts a checked file into the store: first the progress it replaces goes
    // to BACKUP_KEY (when there is any), then each key is written and the
    // progress keys the file lacks are removed. A failure part-way puts the
    // replaced values back.
    static Halden::StoreStatus Import(Halden::PreferencesStore& store, const Read& file,
                                      std::string_view gameVersion);
};

}  // namespace Orvane
