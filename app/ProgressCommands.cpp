/*
 * Moves a player's progress between the data folder and a single file, without starting the game.
 * Export resolves the folder, turns its store into text and writes that out. Import goes the other
 * way, but reads and parses the file before it resolves the folder, so a bad file is refused
 * before the store is opened. Errors and warnings go to stderr and the final result to stdout.
 */
#include "app/ProgressCommands.hpp"

#include <cstdio>

#include "app/AppOptions.hpp"
#include "app/ExitCodes.hpp"
#include "framework/services/save/ProgressFile.hpp"
#include "platform/base/BuildInfo.hpp"
#include "platform/base/OutputFile.hpp"
#include "platform/device/FileExchange.hpp"
#include "platform/storage/DataDirectory.hpp"
#include "platform/storage/FilePreferencesStore.hpp"

namespace PlomaApp {
namespace {

// Sets `folder` only on success. A failure is already printed here, so callers just return their
// exit code.
bool OpenStore(const AppOptions& options, std::filesystem::path& folder) {
    const Halden::DataDirectory::Result data = Halden::DataDirectory::Resolve(options.dataDir);
    if (!data.ok()) {
        std::fprintf(stderr, "ploma: %s\n", data.error.c_str());
        return false;
    }
    folder = data.path;
    return true;
}

}  // namespace

int ExportProgress(const AppOptions& options) {
    std::filesystem::path folder;
    if (!OpenStore(options, folder)) {
        return EXIT_FAILED;
    }
    const Halden::FilePreferencesStore store(folder);
    const Orvane::ProgressFile::Written file =
        Orvane::ProgressFile::Export(store, Halden::BuildInfo::Token());
    if (!file.ok()) {
        std::fprintf(stderr, "ploma: cannot export the progress of '%s': %s\n", folder.string().c_str(),
                     file.error.c_str());
        return EXIT_FAILED;
    }
    // Dereferenced without a check: the caller runs this only when the option was given.
    const std::filesystem::path& target = *options.exportSave;
    const std::string why = Halden::OutputFile::Write(target, file.text);
    if (!why.empty()) {
        std::fprintf(stderr, "ploma: exporting the progress to '%s' failed: %s\n", target.string().c_str(),
                     why.c_str());
        return EXIT_FAILED;
    }
    std::printf("ploma: the progress of '%s' is exported to '%s'\n", folder.string().c_str(),
                target.string().c_str());
    return EXIT_OK;
}

int ImportProgress(const AppOptions& options) {
    // As with the export, the option must be set before this is called.
    const std::filesystem::path& source = *options.importSave;
    Halden::FileExchange::Result picked;
    // The path is split into a folder and a bare name: "saves/a.json" becomes "saves" and
    // "a.json". The callback fills a local that is read right after, so this relies on Pick
    // calling back before it returns.
    Halden::FolderFileExchange(source.parent_path())
        .Pick(source.filename().string(),
              [&picked](Halden::FileExchange::Result r) { picked = std::move(r); });
    if (!picked.ok()) {
        std::fprintf(stderr, "ploma: cannot import '%s': %s\n", source.string().c_str(),
                     picked.error.c_str());
        return EXIT_FAILED;
    }
    const std::string& text = picked.text;
    const Orvane::ProgressFile::Read file = Orvane::ProgressFile::Parse(text);
    if (!file.ok()) {
        std::fprintf(stderr, "ploma: cannot import '%s': %s; the progress is unchanged\n",
                     source.string().c_str(), file.error.c_str());
        return EXIT_FAILED;
    }
    std::filesystem::path folder;
    if (!OpenStore(options, folder)) {
        return EXIT_FAILED;
    }
    Halden::FilePreferencesStore store(folder);
    // Asked before the import writes to the store; afterwards the key could just as well come from
    // the imported file.
    const bool hadProgress = store.HasKey(Orvane::ProgressFile::REQUIRED_KEY);
    const Halden::StoreStatus status = Orvane::ProgressFile::Import(store, file, Halden::BuildInfo::Token());
    if (!status.ok()) {
        std::fprintf(stderr, "ploma: cannot import '%s': %s; the progress is unchanged\n",
                     source.string().c_str(), status.error.c_str());
        return EXIT_FAILED;
    }
    // A warning comes with a successful import, so it is printed and the run still ends with
    // EXIT_OK.
    if (!status.warning.empty()) {
        std::fprintf(stderr, "ploma: warning: %s\n", status.warning.c_str());
    }
    std::printf("ploma: imported '%s' into '%s': level %d, money %d\n", source.string().c_str(),
                folder.string().c_str(), file.level, file.money);
    // The backup is mentioned only when there was earlier progress to replace. It lies in the data
    // folder under its key's name, so the printed path can be passed straight back to
    // --import-save.
    if (hadProgress) {
        const std::filesystem::path backup = folder / std::string(Orvane::ProgressFile::BACKUP_KEY);
        std::printf("ploma: the replaced progress is kept in '%s'; ploma --import-save '%s' brings it back\n",
                    backup.string().c_str(), backup.string().c_str());
    }
    return EXIT_OK;
}

}  // namespace PlomaApp
