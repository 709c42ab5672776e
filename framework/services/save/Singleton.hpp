#pragma once
#include <memory>
#include <string>

#include "framework/services/save/SaveData.hpp"
#include "platform/base/Routine.hpp"

namespace Halden {
class AssetStore;
class PreferencesStore;
class ResourcesData;
}  // namespace Halden

namespace Orvane {

// Process-wide state that outlives every scene: the shared resource asset and
// the player's progress, kept in the preferences store under SaveDataPath.
class Singleton {
public:
    static constexpr const char* ResourceDataPath = "ResourcesData";
    static constexpr const char* SaveDataPath = "GameSave";
    // Where an unreadable save is kept before a fresh record can replace it.
    static constexpr const char* DamagedSaveDataPath = "GameSave.damaged";

    // Empty until the first Init.
    static std::unique_ptr<Singleton> instance;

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
    // The run's asset store is closing: the resource asset taken from it is
    // let go (the next scene start loads it again from the next store).
    static void ForgetAssets();

    // The start-up of every scene: the first time also sets the frame rate,
    // makes the instance and builds the component registry; every time it
    // loads the resource asset and reads the stored progress.
    static Halden::Routine Init();
    Halden::Routine Preload();
    // Reads the stored progress into saveData (a fresh record when there is none).
    void LoadSave();
    // Writes saveData to the store; logs the text when `isDebug`.
    void Save(bool isDebug);

private:
    // Why Save must not write now, or empty. Set while the stored progress is
    // unknown (not read yet, or unreadable and not kept elsewhere), so that a
    // blank record never replaces it.
    std::string holdSaves_ = "the saved game has not been read yet";
};

}  // namespace Orvane
