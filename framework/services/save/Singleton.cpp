#include "framework/services/save/Singleton.hpp"

#include "platform/storage/Preferences.hpp"

#include "framework/ecs/ECSDefinition.hpp"
#include "platform/assets/AssetRequest.hpp"
#include "platform/assets/AssetStore.hpp"
#include "platform/assets/ResourcesData.hpp"
#include "platform/base/Application.hpp"
#include "platform/base/Check.hpp"
#include "platform/base/Log.hpp"
#include "platform/runtime/Engine.hpp"
#include "platform/storage/PreferencesStore.hpp"

namespace Orvane {
namespace {
Halden::PreferencesStore* preferences = nullptr;
Halden::AssetStore* assetStore = nullptr;

constexpr const char* SAVED_LINE = "<color=#51ff47>Saved to: GameSave</color>\n";
constexpr const char* LOADED_LINE = "<color=#51ff47>Loaded from: GameSave</color>\n";
}  // namespace

std::unique_ptr<Singleton> Singleton::instance;

void Singleton::SetStore(Halden::PreferencesStore* store) {
    preferences = store;
}

Halden::PreferencesStore& Singleton::store() {
    // The program's store, unless a test injected its own. Looked up every
    // time, never kept: the session that installed it frees it at its end,
    // and the next session in the process installs another.
    Halden::PreferencesStore* current = preferences != nullptr ? preferences : Halden::Preferences::Find();
    Halden::Check(current != nullptr,
                  "Singleton: no preferences store is installed (Halden::Preferences::Set or "
                  "Singleton::SetStore) before the first scene");
    return *current;
}

void Singleton::SetAssetStore(Halden::AssetStore* assets) {
    assetStore = assets;
}

Halden::Routine Singleton::Init() {
    if (instance == nullptr) {
        Halden::Application::SetTargetFrameRate(60);
        instance = std::make_unique<Singleton>();
        ECSDefinition::Init();
    }
    co_await instance->Preload();
    instance->LoadSave();
}

void Singleton::ForgetAssets() {
    if (instance != nullptr) {
        instance->resourceData = nullptr;
    }
}

Halden::Routine Singleton::Preload() {
    Halden::AssetStore* running =
        Halden::Engine::Current() != nullptr ? Halden::Engine::Current()->assets() : nullptr;
    Halden::AssetStore& assets = assetStore != nullptr ? *assetStore
                                 : running != nullptr  ? *running
                                                       : Halden::AssetStore::Instance();
    std::unique_ptr<Halden::AssetRequest> request = assets.LoadAsync(ResourceDataPath);
    if (!request->isDone()) {
        co_await Halden::NextFrame{};
    }
    Halden::Asset* asset = request->asset();
    resourceData = dynamic_cast<Halden::ResourcesData*>(asset);
    if (!request->error().empty()) {
        Halden::Log::Error(request->error());
    } else if (resourceData == nullptr) {
        Halden::Log::Error(std::string("the data asset \"") + ResourceDataPath + "\" is not a ResourcesData");
    }
}

void Singleton::LoadSave() {
    Halden::PreferencesStore& prefs = store();
    const Halden::StoreRead read = prefs.GetString(SaveDataPath);
    if (!read.ok()) {
        saveData = SaveData();
        holdSaves_ = "the saved game could not be read (" + read.error + ")";
        Halden::Log::Error(
            "reading the saved game \"" + std::string(SaveDataPath) + "\" failed: " + read.error +
            "; playing on from a fresh record, and it is not saved until the stored one can be read");
        return;
    }
    if (!read.value) {
        saveData = SaveData();
        holdSaves_.clear();
        return;
    }
    const std::string& text = *read.value;
    SaveData::ParseResult parsed = SaveData::Parse(text);
    if (parsed.ok()) {
        saveData = std::move(parsed.data);
        holdSaves_.clear();
        Halden::Log::Message(LOADED_LINE + text);
        return;
    }

    // Keep the damaged text before anything can write over it.
    saveData = SaveData();
    const Halden::StoreStatus kept = prefs.SetString(DamagedSaveDataPath, text);
    if (kept.ok()) {
        holdSaves_.clear();
        Halden::Log::Error("the saved game \"" + std::string(SaveDataPath) +
                           "\" cannot be read: " + parsed.error + "; it is kept as \"" + DamagedSaveDataPath +
                           "\" and the game starts from a fresh record");
    } else {
        holdSaves_ = "the unreadable saved game could not be kept elsewhere (" + kept.error + ")";
        Halden::Log::Error(
            "the saved game \"" + std::string(SaveDataPath) + "\" cannot be read: " + parsed.error +
            "; keeping it as \"" + DamagedSaveDataPath + "\" failed: " + kept.error +
            "; playing on from a fresh record, and it is not saved so that the stored one survives");
    }
}

void Singleton::Save(bool isDebug) {
    if (!holdSaves_.empty()) {
        Halden::Log::Warning("the game was not saved to \"" + std::string(SaveDataPath) +
                             "\": " + holdSaves_);
        return;
    }
    const std::string text = saveData.ToJson();
    const Halden::StoreStatus status = store().SetString(SaveDataPath, text);
    if (!status.ok()) {
        Halden::Log::Error("saving the game to \"" + std::string(SaveDataPath) +
                           "\" failed: " + status.error);
        return;
    }
    if (isDebug) {
        Halden::Log::Message(SAVED_LINE + text);
    }
}

}  // namespace Orvane
