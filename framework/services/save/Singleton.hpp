#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/services/save/ProgressFile.hpp"
#include "framework/services/save/SaveData.hpp"
#include "platform/base/Routine.hpp"
#include "platform/storage/StoreWriter.hpp"

namespace Halden {
class AssetStore;
class PreferencesStore;
class ResourcesData;
}  // namespace Halden

namespace Orvane {

class ProgressBinding;

// Process-wide state that outlives every scene: the shared resource asset and
// the player's progress, kept in the preferences store under SaveDataPath.
class Singleton {
public:
    static constexpr const char* ResourceDataPath = "ResourcesData";
    static constexpr const char* SaveDataPath = "GameSave";
    // Where an unreadable save is kept before a fresh record can replace it.
    // Older damaged copies move on to "GameSave.damaged.1" and up; past
    // MAX_DAMAGED_COPIES the oldest is dropped.
    static constexpr const char* DamagedSaveDataPath = "GameSave.damaged";
    static constexpr int MAX_DAMAGED_COPIES = 10;
    // What stands on the field, beside the progress (FieldSaveData).
    static constexpr const char* FieldSaveDataPath = "FieldSave";
    // A loaded text longer than this is logged shortened.
    static constexpr std::size_t MAX_LOGGED_TEXT = 4096;

    // Empty until the first Init.
    static std::unique_ptr<Singleton> instance;

    Singleton() = default;
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;
    // Whatever still reads saveData through a ProgressBinding lets go of it
    // first, the latest bound first.
    ~Singleton();

    Halden::ResourcesData* resourceData = nullptr;
    SaveData saveData;

    // The store the progress lives in; not owned. The session installs the
    // program's (Halden::Preferences) and store() finds it there at each use;
    // a test may put its own in front with SetStore and must take it away
    // again. Using the progress without one is a programming error.
    static void SetStore(Halden::PreferencesStore* store);
    static Halden::PreferencesStore& store();
    // The asset store Preload loads from; not owned. A test may set one and
    // must take it away again; otherwise the running engine's (the session's
    // store), else AssetStore::Instance().
    static void SetAssetStore(Halden::AssetStore* assets);

    // The start-up of every scene: the first time also sets the frame rate,
    // makes the instance and builds the component registry; every time it
    // loads the resource asset and reads the stored progress.
    static Halden::Routine Init();
    Halden::Routine Preload();
    // Reads the stored progress into saveData (a fresh record when there is none).
    void LoadSave();
    // Writes saveData to the store; logs the text when `isDebug`. On a store
    // whose writes wait for the disk, the automatic save (`isDebug` false)
    // only turns the record into text on the calling frame and a writer
    // thread does the rest; its failure is logged at the next save. The
    // logged save (a scene's end, the page hiding) has finished, with every
    // earlier one, when it returns.
    void Save(bool isDebug);
    // The text of a second record written with every save, under
    // FieldSaveDataPath, by the same store and writer thread; an empty text
    // writes nothing. Set by the scene whose state it is, cleared (an empty
    // function) when that scene goes.
    void SetFieldRecord(std::function<std::string_view()> record) { fieldRecord_ = std::move(record); }
    // Moves the value stored under `key` aside as "<key>.damaged" (older
    // copies move on to ".damaged.1" and up, as for the progress).
    Halden::StoreStatus SetAside(const std::string& key);
    // Waits for the writer thread and logs how its writes ended.
    void FinishWrites();
    // A checked progress file the player chose in play. It goes into the
    // store at the next scene start, after the ending scene saved what it
    // had (which it keeps as the backup) and before the progress is read,
    // so the new scene starts from it.
    void ImportAtNextStart(ProgressFile::Read file);
    bool importPending() const { return pendingImport_.has_value(); }
    // Why the latest import did not go in, or empty.
    const std::string& lastImportError() const { return lastImportError_; }
    // The same, once: for telling the player, who tapped to replace the
    // progress and would otherwise see the old one back without a word.
    std::string TakeImportError() { return std::exchange(unheardImportError_, {}); }

    // Why the latest save did not reach the store, or empty when it did (or
    // has not finished yet).
    const std::string& lastSaveError() const { return lastSaveError_; }
    // Why the progress cannot be kept now: the error of the latest save that
    // finished (or was held back), until a later one reaches the store. Empty
    // while saving works. What the game shows the player.
    const std::string& saveProblem() const { return saveProblem_; }
    // Takes the outcome of writes the writer thread finished since the last
    // look, without waiting; cheap enough for every frame.
    void CollectWrites() { ReportFinishedWrites(); }

private:
    friend class ProgressBinding;
    void ReportFinishedWrites();
    // Moves the damaged copies one number up, making room at DamagedSaveDataPath.
    static Halden::StoreStatus ShiftDamagedCopies(Halden::PreferencesStore& prefs, const std::string& key);
    void ReportFieldWrite(const Halden::StoreStatus& status);
    void KeepDamaged(Halden::PreferencesStore& prefs, const std::string& why, const std::string* text);
    void KeepOriginal(Halden::PreferencesStore& prefs, const std::vector<std::string>& faults,
                      const std::string& text);

    // Why Save must not write now, or empty. Set while the stored progress is
    // unknown (not read yet, or unreadable and not kept elsewhere), so that a
    // blank record never replaces it.
    std::string holdSaves_ = "the saved game has not been read yet";
    bool readOnce_ = false;  // LoadSave ran in this process
    std::string lastSaveError_;
    std::string saveProblem_;
    std::optional<ProgressFile::Read> pendingImport_;
    std::string lastImportError_;
    std::string unheardImportError_;
    std::string text_;  // the record's text, kept from one save to the next
    std::function<std::string_view()> fieldRecord_;
    Halden::StoreWriter writer_;
    std::vector<ProgressBinding*> bindings_;  // not owned: each leaves as it goes
};

}  // namespace Orvane
