/*
 * Keeps one process-wide progress record in step with a preferences store, taking care that a
 * fresh record does not overwrite stored text nobody could read. Init creates the instance once,
 * then on each run loads the resource asset and hands over to LoadSave. LoadSave lets queued
 * writes land, applies a pending import, then reads and parses the stored text; the outcome
 * decides, through holdSaves_, whether Save may write. Save turns the record into text and either
 * queues it on the writer thread or writes it directly. Results come back through the report
 * methods into lastSaveError_ and saveProblem_.
 */
#include "framework/services/save/Singleton.hpp"

#include "platform/storage/Preferences.hpp"

#include "framework/ecs/ECSDefinition.hpp"
#include "framework/services/save/ProgressBinding.hpp"
#include "platform/assets/AssetRequest.hpp"
#include "platform/assets/AssetStore.hpp"
#include "platform/assets/ResourcesData.hpp"
#include "platform/base/Application.hpp"
#include "platform/base/BuildInfo.hpp"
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

Singleton::~Singleton() {
    while (!bindings_.empty()) {
        ProgressBinding* binding = bindings_.back();
        // The entry leaves the list and progress_ is cleared before the callback runs, so the
        // callback finds the binding already detached. The callback is moved into a local first
        // and so stays alive even if running it destroys the binding.
        bindings_.pop_back();
        binding->progress_ = nullptr;
        const std::function<void()> unbind = std::move(binding->unbind_);
        binding->unbind_ = nullptr;
        if (unbind) {
            unbind();
        }
    }
}

void Singleton::SetStore(Halden::PreferencesStore* store) {
    if (instance != nullptr) {
        instance->FinishWrites();  // nothing may still be on its way into the old store
    }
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
    // The instance exists by now on every path, so a later scene start skips the set-up above and
    // still reloads both the asset and the progress.
    co_await instance->Preload();
    instance->LoadSave();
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
    // The load error is looked at first, so a failed load, which may also leave resourceData null,
    // is not reported as an asset of the wrong type. Either way the start-up goes on.
    if (!request->error().empty()) {
        Halden::Log::Error(request->error());
    } else if (resourceData == nullptr) {
        Halden::Log::Error(std::string("the data asset \"") + ResourceDataPath + "\" is not a ResourcesData");
    }
}

namespace {

// Number 0 has no suffix: for "GameSave" it gives "GameSave.damaged", and number 3 gives
// "GameSave.damaged.3". A higher number is an older copy.
std::string DamagedCopyName(const std::string& key, int number) {
    const std::string first = key + ".damaged";
    return number == 0 ? first : first + "." + std::to_string(number);
}

// A very long text is shown by its start and its size, cut at a character.
std::string Shortened(const std::string& text) {
    if (text.size() <= Singleton::MAX_LOGGED_TEXT) {
        return text;
    }
    std::size_t cut = Singleton::MAX_LOGGED_TEXT / 4;
    // UTF-8 continuation bytes have the form 10xxxxxx. If the first byte left out is one, the cut
    // would split a character, so it steps back to that character's lead byte. With 4096 / 4 =
    // 1024 and a three-byte character starting at 1023, cut ends at 1023 and the character is
    // dropped whole.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return text.substr(0, cut) + "... (" + std::to_string(text.size()) + " bytes in all)";
}

}  // namespace

Halden::StoreStatus Singleton::ShiftDamagedCopies(Halden::PreferencesStore& prefs, const std::string& key) {
    // With 10 copies the numbers run from 0 to 9, so this is ".damaged.9". It is deleted even when
    // a lower number is free.
    const std::string oldest = DamagedCopyName(key, MAX_DAMAGED_COPIES - 1);
    if (prefs.HasKey(oldest)) {
        if (Halden::StoreStatus status = prefs.DeleteKey(oldest); !status.ok()) {
            return status;
        }
    }
    // Works from the highest number down, 8 to 9 first and 0 to 1 last, so each target name has
    // been vacated before something moves into it. Going upward would push one copy onto the next.
    // An error stops the loop with the earlier moves in place, and the caller must then not write
    // to number 0, which may still be occupied.
    for (int number = MAX_DAMAGED_COPIES - 2; number >= 0; --number) {
        const std::string name = DamagedCopyName(key, number);
        if (!prefs.HasKey(name)) {
            continue;
        }
        if (Halden::StoreStatus status = prefs.RenameKey(name, DamagedCopyName(key, number + 1));
            !status.ok()) {
            return status;
        }
    }
    return {};
}

Halden::StoreStatus Singleton::SetAside(const std::string& key) {
    // A queued write to this key has to land before the rename; afterwards it would bring the key
    // back with the value just moved away.
    FinishWrites();
    Halden::PreferencesStore& prefs = store();
    Halden::StoreStatus status = ShiftDamagedCopies(prefs, key);
    return status.ok() ? prefs.RenameKey(key, DamagedCopyName(key, 0)) : status;
}

// `text` is the damaged text to copy, or nullptr when the stored value is to
// be moved aside whole (too large to read).
void Singleton::KeepDamaged(Halden::PreferencesStore& prefs, const std::string& why,
                            const std::string* text) {
    // The fresh record is in place whether or not the damaged text can be kept; only the
    // permission to save depends on that.
    saveData = SaveData();
    Halden::StoreStatus kept = ShiftDamagedCopies(prefs, SaveDataPath);
    if (kept.ok()) {
        // Copying leaves the damaged text under SaveDataPath until the next save replaces it,
        // while the rename empties that key at once. The rename needs no text in memory, which
        // suits a value too large to read.
        kept = text != nullptr ? prefs.SetString(DamagedSaveDataPath, *text)
                               : prefs.RenameKey(SaveDataPath, DamagedSaveDataPath);
    }
    if (kept.ok()) {
        holdSaves_.clear();
        Halden::Log::Error("the saved game \"" + std::string(SaveDataPath) + "\" cannot be read: " + why +
                           "; it is kept as \"" + DamagedSaveDataPath +
                           "\" and the game starts from a fresh record");
        if (!kept.warning.empty()) {
            Halden::Log::Warning(kept.warning);
        }
    } else {
        // With a reason set here, Save refuses to write, and the one stored copy of the unreadable
        // game stays where it is. A later LoadSave that succeeds lifts the hold.
        holdSaves_ = "the unreadable saved game could not be kept elsewhere (" + kept.error + ")";
        Halden::Log::Error(
            "the saved game \"" + std::string(SaveDataPath) + "\" cannot be read: " + why +
            "; keeping it as \"" + DamagedSaveDataPath + "\" failed: " + kept.error +
            "; playing on from a fresh record, and it is not saved so that the stored one survives");
    }
}

// The record was read with some values at their fresh ones: the text as it
// was goes aside as a damaged copy before the next save writes over it.
void Singleton::KeepOriginal(Halden::PreferencesStore& prefs, const std::vector<std::string>& faults,
                             const std::string& text) {
    std::string list;
    for (const std::string& fault : faults) {
        list += (list.empty() ? "" : ", ") + fault;
    }
    Halden::StoreStatus kept = ShiftDamagedCopies(prefs, SaveDataPath);
    if (kept.ok()) {
        kept = prefs.SetString(DamagedSaveDataPath, text);
    }
    // Unlike in KeepDamaged, a failure here only changes the log line and does not hold saves: the
    // record was parsed, and its progress can go on being saved.
    const std::string where =
        kept.ok() ? "the saved text as it was is kept as \"" + std::string(DamagedSaveDataPath) + "\""
                  : "keeping the saved text as it was failed: " + kept.error;
    Halden::Log::Warning("the saved game \"" + std::string(SaveDataPath) +
                         "\" has values that cannot be used; the rest of the progress is kept (" + list +
                         "); " + where);
}

void Singleton::ImportAtNextStart(ProgressFile::Read file) {
    Halden::Check(file.ok(), "Singleton::ImportAtNextStart: the file was refused: " + file.error);
    // A second file chosen before the next scene start replaces the first.
    pendingImport_ = std::move(file);
}

void Singleton::LoadSave() {
    readOnce_ = true;
    FinishWrites();  // a save still on its way is what the store holds next
    Halden::PreferencesStore& prefs = store();
    if (pendingImport_) {
        // The import goes into the store rather than into saveData, so the imported text takes the
        // same read, parse and damage handling below as any other save.
        const Halden::StoreStatus imported =
            ProgressFile::Import(prefs, *pendingImport_, Halden::BuildInfo::Token());
        // Dropped on failure too, so a file that did not go in is not tried again at every scene
        // start.
        pendingImport_.reset();
        lastImportError_ = imported.error;
        // Two copies with different lifetimes: TakeImportError empties this one, while
        // lastImportError_ stays until the next import.
        unheardImportError_ = imported.error;
        if (imported.ok()) {
            Halden::Log::Message("the imported progress replaces \"" + std::string(SaveDataPath) +
                                 "\"; the one before is kept as \"" + std::string(ProgressFile::BACKUP_KEY) +
                                 "\"");
        } else {
            Halden::Log::Error("importing the progress failed: " + imported.error +
                               "; playing on from the one there was");
        }
    }
    const Halden::StoreRead read = prefs.GetString(SaveDataPath);
    // Handled ahead of other read errors because the value can still be moved aside by its key. A
    // plain read failure leaves the store untouched and holds saves instead.
    if (read.tooLarge) {
        KeepDamaged(prefs, read.error, nullptr);
        return;
    }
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
        // Nothing is stored, so a fresh record has nothing to overwrite and saving is allowed.
        holdSaves_.clear();
        return;
    }
    const std::string& text = *read.value;
    SaveData::ParseResult parsed = SaveData::Parse(text);
    if (parsed.ok()) {
        saveData = std::move(parsed.data);
        holdSaves_.clear();
        Halden::Log::Message(LOADED_LINE + Shortened(text));
        if (!parsed.warnings.empty()) {
            KeepOriginal(prefs, parsed.warnings, text);
        }
        return;
    }
    // Keep the damaged text before anything can write over it.
    KeepDamaged(prefs, parsed.error, &text);
}

void Singleton::ReportFinishedWrites() {
    Halden::StoreStatus status;
    if (!writer_.TakeFinished(status)) {
        return;
    }
    // A success clears the problem shown to the player. lastSaveError_ is left alone on success,
    // since Save cleared it when it queued the write.
    saveProblem_ = status.error;
    if (!status.ok()) {
        lastSaveError_ = status.error;
        Halden::Log::Error("saving the game to \"" + std::string(SaveDataPath) +
                           "\" failed: " + status.error);
    } else if (!status.warning.empty()) {
        Halden::Log::Warning(status.warning);
    }
}

// The field is play that can be lost like the progress: its failure is said
// and kept as the save's failure.
void Singleton::ReportFieldWrite(const Halden::StoreStatus& status) {
    if (!status.ok()) {
        lastSaveError_ = status.error;
        saveProblem_ = status.error;
        Halden::Log::Error("saving the field to \"" + std::string(FieldSaveDataPath) +
                           "\" failed: " + status.error);
    } else if (!status.warning.empty()) {
        Halden::Log::Warning(status.warning);
    }
}

void Singleton::FinishWrites() {
    writer_.Flush();
    ReportFinishedWrites();
}

void Singleton::Save(bool isDebug) {
    if (!holdSaves_.empty()) {
        const std::string why =
            "the game was not saved to \"" + std::string(SaveDataPath) + "\": " + holdSaves_;
        Halden::Log::Warning(why);
        // Before the first read nothing was played that could be lost.
        lastSaveError_ = readOnce_ ? why : std::string();
        saveProblem_ = lastSaveError_;
        return;
    }
    // Save reuses text_ as its buffer from one save to the next.
    saveData.WriteJson(text_);
    // The field goes first: cut off between the two, a start finds the
    // progress one save older beside the field it had, never a field missing.
    const std::string_view field = fieldRecord_ ? fieldRecord_() : std::string_view();
    Halden::PreferencesStore& prefs = store();
    if (!isDebug && prefs.writesAreSlow()) {
        // Earlier results are taken in before lastSaveError_ is cleared; the other way round, an
        // old failure would look like one of the save starting here. saveProblem_ is kept until a
        // later write finishes.
        ReportFinishedWrites();
        lastSaveError_.clear();
        if (!field.empty()) {
            writer_.Write(prefs, FieldSaveDataPath, field);
        }
        writer_.Write(prefs, SaveDataPath, text_);
        return;
    }
    // Queued writes are drained before writing directly, or an older text could land after this
    // newer one and replace it.
    FinishWrites();
    const Halden::StoreStatus fieldStatus =
        field.empty() ? Halden::StoreStatus{} : prefs.SetString(FieldSaveDataPath, field);
    const Halden::StoreStatus status = prefs.SetString(SaveDataPath, text_);
    saveProblem_ = status.error;
    if (!status.ok()) {
        lastSaveError_ = status.error;
        Halden::Log::Error("saving the game to \"" + std::string(SaveDataPath) +
                           "\" failed: " + status.error);
        return;
    }
    lastSaveError_.clear();
    if (!status.warning.empty()) {
        Halden::Log::Warning(status.warning);
    }
    // Comes after the progress result has been recorded, because a field failure sets the same two
    // error strings and would otherwise be wiped by the success above.
    ReportFieldWrite(fieldStatus);
    if (isDebug) {
        Halden::Log::Message(SAVED_LINE + text_);
    }
}

}  // namespace Orvane
