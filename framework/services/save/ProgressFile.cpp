/*
 * Packs the stored progress keys into one JSON text and brings such a text back into the store.
 * Export reads the keys and wraps their values; Parse goes from the size and the wrapper down to
 * the single records and collects them as entries; Import takes what Parse returned, calls Export
 * to keep the progress it is about to replace, then sets or deletes each key. The order of KEYS
 * runs through all three, and Parse and Import rely on the required key being first in it.
 */
#include "framework/services/save/ProgressFile.hpp"

#include <nlohmann/json.hpp>

#include "framework/services/save/FieldSaveData.hpp"
#include "framework/services/save/SaveData.hpp"

namespace Orvane {
namespace {

// Checked as the game's start reads each record (the field is used whole or
// not at all).
std::string CheckValue(std::string_view key, std::string_view text) {
    if (key == ProgressFile::REQUIRED_KEY) {
        // A start makes do with a hand-edited value, but an import would put
        // that fallback over progress the player still has: it takes only a
        // record that reads whole.
        const SaveData::ParseResult parsed = SaveData::Parse(text);
        if (!parsed.ok() || parsed.warnings.empty()) {
            return parsed.error;
        }
        // Cuts the fallback off the warning, since an import never applies it:
        // "/gameData/currentMoney: expected an integer, found string; using 0" loses "; using 0".
        // A warning without that part, as for a level entry left out, stays whole because find
        // returns npos.
        const std::string& first = parsed.warnings.front();
        return first.substr(0, first.find("; using"));
    }
    return FieldSaveData::Parse(text).error;
}

// BACKUP_KEY is not in KEYS, so a file that names it is refused as foreign and cannot overwrite
// the backup.
bool IsProgressKey(std::string_view key) {
    for (std::string_view known : ProgressFile::KEYS) {
        if (known == key) {
            return true;
        }
    }
    return false;
}

}  // namespace

ProgressFile::Written ProgressFile::Export(const Halden::PreferencesStore& store,
                                           std::string_view gameVersion) {
    Written written;
    nlohmann::ordered_json keys = nlohmann::ordered_json::object();
    for (std::string_view key : KEYS) {
        const Halden::StoreRead read = store.GetString(key);
        if (!read.ok()) {
            written.error = "the saved \"" + std::string(key) + "\" cannot be read: " + read.error;
            written.said = {UNREADABLE, {}};
            return written;
        }
        // A successful read without a value means the key is not stored; it is left out, which
        // Import later takes as a key to delete.
        if (read.value) {
            keys[std::string(key)] = *read.value;
        }
    }
    if (!keys.contains(std::string(REQUIRED_KEY))) {
        written.error = "there is no saved progress yet";
        written.said = {NONE_YET, {}};
        return written;
    }
    const nlohmann::ordered_json file = {{"format", FORMAT},
                                         {"formatVersion", FORMAT_VERSION},
                                         {"game", gameVersion},
                                         {"keys", std::move(keys)}};
    written.text = file.dump(1) + "\n";
    return written;
}

ProgressFile::Read ProgressFile::Parse(std::string_view file) {
    Read read;
    if (file.size() > MAX_FILE_SIZE) {
        read.error = "it is far too large for a progress file (" + std::to_string(file.size()) + " bytes)";
        read.said = {TOO_LARGE, {}};
        return read;
    }
    // With exceptions turned off, malformed text gives a discarded value, which is no object and
    // so gets the same refusal as some other program's file.
    const nlohmann::json root = nlohmann::json::parse(file, nullptr, false);
    if (!root.is_object() || root.value("format", std::string()) != FORMAT) {
        read.error = "it is no Ploma progress file";
        read.said = {NOT_OURS, {}};
        return read;
    }
    const auto version = root.find("formatVersion");
    if (version == root.end() || !version->is_number_integer() || version->get<int>() < 1) {
        read.error = "it has no format version";
        read.said = {NO_VERSION, {}};
        return read;
    }
    if (version->get<int>() > FORMAT_VERSION) {
        read.error = "it was written by a newer version of Ploma (format " +
                     std::to_string(version->get<int>()) + "); update the game first";
        read.said = {NEWER, {}};
        return read;
    }
    if (const auto game = root.find("game"); game != root.end() && game->is_string()) {
        read.game = game->get<std::string>();
    }
    const auto keys = root.find("keys");
    if (keys == root.end() || !keys->is_object()) {
        read.error = "it holds no progress";
        read.said = {EMPTY, {}};
        return read;
    }
    for (const auto& [key, value] : keys->items()) {
        if (!IsProgressKey(key)) {
            read.error = "it holds \"" + key + "\", which is no part of the progress";
            read.said = {FOREIGN, {}};
            return read;
        }
        if (!value.is_string()) {
            read.error = "its \"" + key + "\" is not text";
            read.said = {DAMAGED, {}};
            return read;
        }
    }
    // Walks KEYS and not the file, because the parsed object is sorted by name and would give
    // "FieldSave" before "GameSave". The entries thus start with the required record.
    for (std::string_view key : KEYS) {
        const auto value = keys->find(std::string(key));
        if (value == keys->end()) {
            if (key == REQUIRED_KEY) {
                read.error = "it holds no \"" + std::string(key) + "\" record";
                read.said = {EMPTY, {}};
                return read;
            }
            continue;
        }
        const std::string& text = value->get_ref<const std::string&>();
        if (std::string why = CheckValue(key, text); !why.empty()) {
            read.error = "its \"" + std::string(key) + "\" is damaged: " + why;
            read.said = {DAMAGED, {}};
            return read;
        }
        read.entries.push_back({std::string(key), text});
    }
    // The front entry is the required record: a file without it has returned above. CheckValue
    // kept only the error text, so the record is parsed again here for the values to show.
    const SaveData record = SaveData::Parse(read.entries.front().text).data;
    read.level = record.gameData.currentLevelIndex + 1;
    read.money = record.gameData.currentMoney;
    return read;
}

Halden::StoreStatus ProgressFile::Import(Halden::PreferencesStore& store, const Read& file,
                                         std::string_view gameVersion) {
    if (!file.ok()) {
        return {.error = file.error};
    }
    // What is there now, kept first: nothing is replaced that cannot come back.
    std::vector<std::pair<std::string, std::optional<std::string>>> before;
    for (std::string_view key : KEYS) {
        Halden::StoreRead read = store.GetString(key);
        if (!read.ok()) {
            return {.error = "the saved \"" + std::string(key) + "\" cannot be read (" + read.error +
                             "), so it could not be kept as a backup"};
        }
        // An empty optional records that the key was not stored, so putting it back means deleting
        // the key, not writing an empty text.
        before.emplace_back(std::string(key), std::move(read.value));
    }
    std::string warning;
    // Export reports an error when the required key is absent, so without this test no file could
    // be imported into a fresh store.
    if (before.front().second) {
        const Written backup = Export(store, gameVersion);
        if (!backup.ok()) {
            return {.error = "the current progress could not be kept as a backup: " + backup.error};
        }
        // Has to succeed before the first progress key is touched; a failure here returns with the
        // current progress as it was.
        Halden::StoreStatus kept = store.SetString(BACKUP_KEY, backup.text);
        if (!kept.ok()) {
            return {.error = "the current progress could not be kept as a backup: " + kept.error};
        }
        warning = kept.warning;
    }
    // Points into the entries of `file`, or is null when the file lacks the key. Null is what
    // makes the loop below delete the stored value.
    const auto valueIn = [&file](std::string_view key) -> const std::string* {
        for (const Entry& entry : file.entries) {
            if (entry.key == key) {
                return &entry.text;
            }
        }
        return nullptr;
    };
    for (std::size_t i = 0; i < before.size(); ++i) {
        const std::string& key = before[i].first;
        const std::string* text = valueIn(key);
        Halden::StoreStatus status = text != nullptr ? store.SetString(key, *text) : store.DeleteKey(key);
        if (status.ok()) {
            continue;
        }
        // Back to what was there, so the progress is never half one and half the other.
        for (std::size_t j = 0; j <= i; ++j) {
            // Runs up to and including the key that failed; later keys have not been touched yet.
            // If "FieldSave" fails at i = 1, "GameSave" is put back too.
            const auto& [oldKey, oldText] = before[j];
            (void)(oldText ? store.SetString(oldKey, *oldText) : store.DeleteKey(oldKey));
        }
        return {.error = "writing \"" + key + "\" failed: " + status.error};
    }
    return {.warning = warning};
}

}  // namespace Orvane
