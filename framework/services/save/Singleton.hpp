#pragma once
#include <memory>
#include <string>
#include <vector>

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
    // Waits for the writer thread and logs how its writes ended.
    void FinishWrites();
    // Why the latest save did not reach the store, or empty when it did (or
    // has not finished yet).
    const std::string& lastSaveError() const { return lastSaveError_; }

private:
    friend class ProgressBinding;
    void ReportFinishedWrites();
    // Moves the damaged copies one number up, making room at DamagedSaveDataPath.
    Halden::StoreStatus ShiftDamagedCopies(Halden::PreferencesStore& prefs);
    void KeepDamaged(Halden::PreferencesStore& prefs, const std::string& why, const std::string* text);

    // Why Save must not write now, or empty. Set while the stored progress is
    // unknown (not read yet, or unreadable and not kept elsewhere), so that a
    // blank record never replaces it.
    std::string holdSaves_ = "the saved game has not been read yet";
    bool readOnce_ = false;  // LoadSave ran in this process
    std::string lastSaveError_;
    std::string text_;  // the record's text, kept from one save to the next
    Halden::StoreWriter writer_;
    std::vector<ProgressBinding*> bindings_;  // not owned: each leaves as it goes
};

}  // namespace Orvane
