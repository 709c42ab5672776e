/*
 * Connects the settings panel's buttons to the audio, language, progress file and recording
 * services, and tells the outcome in one message line. An import goes in steps: ImportProgress or
 * UndoImport gets the text, Offer parses it into offered_ and shows the confirm row, and Confirm
 * hands it to the progress singleton and asks for the scene again, whose start puts it in. A
 * failure there comes back through Update, which opens the panel on the reason. Hiding the confirm
 * row through ShowConfirm also drops the waiting offer.
 */
#include "game/shell/SettingsMenu.hpp"

#include <nlohmann/json.hpp>

#include "framework/services/save/Singleton.hpp"
#include "platform/audio/AudioService.hpp"
#include "platform/base/BuildInfo.hpp"
#include "platform/base/Log.hpp"
#include "platform/base/StateProviders.hpp"
#include "platform/device/FileExchange.hpp"
#include "platform/device/SessionRecording.hpp"
#include "platform/runtime/Engine.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneCodecs.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/storage/PreferencesStore.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Localization.hpp"
#include "platform/ui/Text.hpp"

namespace Ploma {

// Bound in code after each button's authored callbacks, so the click is
// heard before a switch turns the sound off.
void SettingsMenu::Start() {
    // These three buttons are registered as required and used unchecked; the ones below are
    // optional and may be null.
    openButton->onClick.AddListener([this] { SetOpen(!isOpen()); });
    soundButton->onClick.AddListener([this] { ToggleSound(); });
    musicButton->onClick.AddListener([this] { ToggleMusic(); });
    if (closeButton != nullptr) {
        closeButton->onClick.AddListener([this] { SetOpen(false); });
    }
    if (languageButton != nullptr) {
        languageButton->onClick.AddListener([this] { NextLanguage(); });
    }
    if (exportButton != nullptr) {
        exportButton->onClick.AddListener([this] { ExportProgress(); });
    }
    if (importButton != nullptr) {
        importButton->onClick.AddListener([this] { ImportProgress(); });
    }
    if (undoButton != nullptr) {
        undoButton->onClick.AddListener([this] { UndoImport(); });
    }
    if (recordingButton != nullptr) {
        recordingButton->onClick.AddListener([this] { DownloadRecording(); });
    }
    if (confirmButton != nullptr) {
        confirmButton->onClick.AddListener([this] { Confirm(); });
    }
    if (cancelButton != nullptr) {
        // A no takes back the question in the message line along with the offer.
        cancelButton->onClick.AddListener([this] {
            ShowConfirm(false);
            ShowMessage({}, {});
        });
    }
    if (versionLabel != nullptr) {
        versionLabel->SetKey(VERSION, {Halden::BuildInfo::Text()});
    }
    // Sets the starting state whatever the scene was authored with: no offer, the row hidden, and
    // the undo and recording buttons decided by RefreshUndo.
    ShowConfirm(false);
    stateProvider_ = Halden::StateProviders::Add([this](nlohmann::json& snapshot) { ReportState(snapshot); });
    RefreshLabels();
}

void SettingsMenu::Update(float) {
    if (Orvane::Singleton::instance == nullptr) {
        return;
    }
    // Confirm only queues the import, so its failure is known later and has to be polled for.
    if (const std::string failed = Orvane::Singleton::instance->TakeImportError(); !failed.empty()) {
        SetOpen(true);
        // The raw error goes to the log, while the player reads the text of NOT_WRITTEN.
        ShowMessage(REFUSED, failed, {std::string(Orvane::ProgressFile::NOT_WRITTEN), {}});
    }
}

void SettingsMenu::OnDestroy() {
    stateProvider_.Reset();
    if (Halden::FileExchange* files = Halden::FileExchange::Current()) {
        files->CancelPick();  // its answer would find this menu gone
    }
}

bool SettingsMenu::isOpen() const {
    return panel->activeSelf();
}

void SettingsMenu::SetOpen(bool open) {
    // The audio settings and the backup may have changed while the panel was closed, so both are
    // read again before it shows.
    if (open) {
        RefreshLabels();
        RefreshUndo();
    } else {
        // Closing says no to a waiting import.
        ShowConfirm(false);
        ShowMessage({}, {});
    }
    panel->SetActive(open);
}

void SettingsMenu::RefreshLabels() {
    const Halden::AudioService* audio = Halden::AudioService::Current();
    // No audio service counts as on, as in the snapshot's own sound and music members.
    const bool sound = audio == nullptr || audio->settings().sound;
    const bool music = audio == nullptr || audio->settings().music;
    soundLabel->SetKey(sound ? SOUND_ON : SOUND_OFF);
    musicLabel->SetKey(music ? MUSIC_ON : MUSIC_OFF);
    const Halden::Localization* strings = Halden::Localization::Current();
    if (languageLabel != nullptr && strings != nullptr) {
        // Each language is named in its own words, so a player lost in a foreign one finds theirs.
        languageLabel->SetKey(LANGUAGE, {strings->table().name()});
    }
}

void SettingsMenu::NextLanguage() {
    if (Halden::Localization* strings = Halden::Localization::Current()) {
        strings->NextLanguage();
        RefreshLabels();
        // A reason in the message is words of their own.
        if (!reason_.first.empty()) {
            // A copy, not a reference: ShowMessage empties reason_ before it stores the reason
            // again, and would empty its own arguments with it. The error is passed empty so that
            // a change of language logs nothing.
            const auto [key, reason] = reason_;
            ShowMessage(key, {}, reason);
        }
        Halden::Localization::Relocalize(*sceneObject()->scene());
    }
}

void SettingsMenu::ToggleSound() {
    if (Halden::AudioService* audio = Halden::AudioService::Current()) {
        audio->SetSoundOn(!audio->settings().sound);
    }
    // Reads the state back from the service, so the label shows what it holds, also when there is
    // none to switch.
    RefreshLabels();
}

void SettingsMenu::ToggleMusic() {
    if (Halden::AudioService* audio = Halden::AudioService::Current()) {
        audio->SetMusicOn(!audio->settings().music);
    }
    RefreshLabels();
}

void SettingsMenu::ExportProgress() {
    Halden::FileExchange* files = Halden::FileExchange::Current();
    if (files == nullptr || Orvane::Singleton::instance == nullptr) {
        ShowMessage(NO_FILES);
        return;
    }
    // The file holds the progress as it is now, not as the last automatic save left it.
    Orvane::Singleton::instance->Save(false);
    // Export reads the store, so the writes begun by Save have to be finished first; otherwise the
    // file could hold older progress.
    Orvane::Singleton::instance->FinishWrites();
    const Orvane::ProgressFile::Written file =
        Orvane::ProgressFile::Export(Orvane::Singleton::store(), Halden::BuildInfo::Token());
    if (!file.ok()) {
        ShowMessage(NOT_EXPORTED, file.error, file.said);
        return;
    }
    const Halden::FileExchange::Result offered = files->Offer(Orvane::ProgressFile::FILE_NAME, file.text);
    ShowOutcome(EXPORTED, offered);
}

void SettingsMenu::ImportProgress() {
    Halden::FileExchange* files = Halden::FileExchange::Current();
    if (files == nullptr || Orvane::Singleton::instance == nullptr) {
        ShowMessage(NO_FILES);
        return;
    }
    // The answer may come after this method has returned. The callback holds this, which is why
    // OnDestroy cancels a pick still open.
    files->Pick(Orvane::ProgressFile::FILE_NAME, [this](const Halden::FileExchange::Result& picked) {
        if (!picked.ok()) {
            ShowMessage(REFUSED, picked.error, picked.said);
            return;
        }
        Offer(picked.text);
    });
}

void SettingsMenu::DownloadRecording() {
    Halden::FileExchange* files = Halden::FileExchange::Current();
    if (files == nullptr || !Halden::SessionRecording::Kept()) {
        ShowMessage(NO_FILES);
        return;
    }
    ShowOutcome(RECORDING_SAVED,
                files->Offer(Halden::SessionRecording::FILE_NAME, Halden::SessionRecording::Text()));
}

// An undo is an import of the backup: it goes through the same Offer and waits for the same yes.
void SettingsMenu::UndoImport() {
    const Halden::StoreRead backup = Orvane::Singleton::store().GetString(Orvane::ProgressFile::BACKUP_KEY);
    if (!backup.ok()) {
        ShowMessage(REFUSED, backup.error, {std::string(Orvane::ProgressFile::UNREADABLE), {}});
        return;
    }
    // The store answered but holds no backup. The error stays empty, so this is told to the player
    // and not logged.
    if (!backup.value) {
        ShowMessage(REFUSED, {}, {std::string(NO_BACKUP), {}});
        return;
    }
    Offer(*backup.value);
}

void SettingsMenu::Offer(const std::string& text) {
    Orvane::ProgressFile::Read file = Orvane::ProgressFile::Parse(text);
    if (!file.ok()) {
        // A text that cannot be used also withdraws an earlier offer still waiting; otherwise a
        // later yes would import that one.
        ShowConfirm(false);
        ShowMessage(REFUSED, file.error, file.said);
        return;
    }
    // A file at level 2 with 350 money fills the question's placeholders with "2" and "350". This
    // comes before the move below, which may empty the file.
    ShowMessage(ASK_REPLACE, {std::to_string(file.level), std::to_string(file.money)});
    offered_ = std::move(file);
    ShowConfirm(true);
}

void SettingsMenu::Confirm() {
    Halden::Engine* engine = Halden::Engine::Current();
    // With no offer, scene or progress there is nothing to carry out, and the offer is dropped
    // rather than left waiting.
    if (!offered_ || engine == nullptr || engine->scene() == nullptr ||
        Orvane::Singleton::instance == nullptr) {
        ShowConfirm(false);
        return;
    }
    // The scene that ends saves what it has; the next one's start puts the
    // file in (keeping that as the backup) and plays from it.
    Orvane::Singleton::instance->ImportAtNextStart(std::move(*offered_));
    // An optional moved from still has a value, so without a reset it would go on counting as a
    // waiting offer.
    offered_.reset();
    ShowConfirm(false);
    // Loads the same scene again by its name, since the import goes in only at a start.
    engine->RequestLoadScene(engine->scene()->name());
}

void SettingsMenu::ShowMessage(std::string_view key, std::initializer_list<std::string_view> args) {
    // The label keeps the key, so the message follows a change of language.
    reason_ = {};
    // Kept apart from the label, so the snapshot has the message even where the panel has no
    // message line.
    message_ = key.empty() ? std::string() : Halden::Localization::Format(key, args);
    if (messageLabel != nullptr) {
        if (key.empty()) {
            messageLabel->SetText("");
        } else {
            messageLabel->SetKey(key, args);
        }
    }
}

void SettingsMenu::ShowMessage(std::string_view key, const std::string& error,
                               const Halden::LocalText& reason) {
    if (!error.empty()) {
        Halden::Log::Warning("settings: " + error);
    }
    // A reason no one put into words shows as the error itself.
    ShowMessage(key, {reason.empty() ? error : Halden::Localization::Format(reason)});
    // Has to follow the call above, which clears reason_. A bare error is not kept, as it has no
    // key to be put into another language.
    if (!reason.empty()) {
        reason_ = {std::string(key), reason};
    }
}

// Shared by the progress file and the recording. Where the service words the place itself, that
// wording is used and follows a change of language; otherwise the plain `where` is shown.
void SettingsMenu::ShowOutcome(std::string_view done, const Halden::FileExchange::Result& offered) {
    if (!offered.ok()) {
        ShowMessage(NOT_EXPORTED, offered.error, offered.said);
    } else if (offered.said.empty()) {
        ShowMessage(done, {offered.where});
    } else {
        ShowMessage(done, {}, offered.said);
    }
}

void SettingsMenu::ShowConfirm(bool shown) {
    if (!shown) {
        // Every no ends here, so a hidden row never leaves an offer behind. Showing the row keeps
        // offered_, which Offer fills just before.
        offered_.reset();
    }
    if (confirmRow != nullptr) {
        confirmRow->SetActive(shown);
    }
    // Comes last because RefreshUndo reads from the row itself whether a question is open.
    RefreshUndo();
}

// The backup appears when the next scene's start puts an import in, after this menu started.
// The undo button and the recording's share the row under the import.
void SettingsMenu::RefreshUndo() {
    // While a question is open both buttons are hidden. Otherwise, with a recording and a backup
    // both kept, only the recording's shows; with a backup alone, the undo button does.
    const bool asking = confirmRow != nullptr && confirmRow->activeSelf();
    const bool recording = recordingButton != nullptr && Halden::SessionRecording::Kept();
    if (recordingButton != nullptr) {
        recordingButton->sceneObject()->SetActive(!asking && recording);
    }
    if (undoButton == nullptr) {
        return;
    }
    // The instance is checked before the store is asked, so without progress the undo button stays
    // hidden.
    const bool backup = Orvane::Singleton::instance != nullptr &&
                        Orvane::Singleton::store().HasKey(Orvane::ProgressFile::BACKUP_KEY);
    undoButton->sceneObject()->SetActive(!asking && !recording && backup);
}

void SettingsMenu::ReportState(nlohmann::json& snapshot) const {
    // Members of their own: the player's switches share the object.
    nlohmann::json& settings = snapshot["settings"];
    settings["open"] = isOpen();
    settings["message"] = message_;
    // Follows the offer rather than the row, so it is right in a scene without a confirm row too.
    settings["confirming"] = offered_.has_value();
    settings["version"] = versionLabel != nullptr ? versionLabel->text() : std::string();
}

// Start relies on this split: members bound with Required are used unchecked, and those bound with
// Field are tested for null where they are used.
void SettingsMenu::RegisterType() {
    Halden::TypeRegistry::Instance()
        .Register<SettingsMenu, Halden::Component>("SettingsMenu")
        .Required("openButton", &SettingsMenu::openButton)
        .Required("panel", &SettingsMenu::panel)
        .Required("soundButton", &SettingsMenu::soundButton)
        .Required("soundLabel", &SettingsMenu::soundLabel)
        .Required("musicButton", &SettingsMenu::musicButton)
        .Required("musicLabel", &SettingsMenu::musicLabel)
        .Field("closeButton", &SettingsMenu::closeButton)
        .Field("languageButton", &SettingsMenu::languageButton)
        .Field("languageLabel", &SettingsMenu::languageLabel)
        .Field("exportButton", &SettingsMenu::exportButton)
        .Field("importButton", &SettingsMenu::importButton)
        .Field("undoButton", &SettingsMenu::undoButton)
        .Field("recordingButton", &SettingsMenu::recordingButton)
        .Field("confirmRow", &SettingsMenu::confirmRow)
        .Field("confirmButton", &SettingsMenu::confirmButton)
        .Field("cancelButton", &SettingsMenu::cancelButton)
        .Field("messageLabel", &SettingsMenu::messageLabel)
        .Field("versionLabel", &SettingsMenu::versionLabel);
}

}  // namespace Ploma
