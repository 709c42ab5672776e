#pragma once
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json_fwd.hpp>

#include "framework/services/save/ProgressFile.hpp"
#include "platform/base/LocalText.hpp"
#include "platform/base/StateProviders.hpp"
#include "platform/device/FileExchange.hpp"
#include "platform/scene/Behaviour.hpp"

namespace Halden {
class Button;
class SceneObject;
class Text;
}  // namespace Halden

namespace Ploma {

// The HUD's settings button and the small panel it opens: sound on/off and
// music on/off, kept by the audio service in the preferences store; the
// language, stepped through the string tables' languages and kept by the
// localization service (every label follows at once); export and import of
// the whole progress (an import asks first, and the progress it replaces can
// be brought back with the undo button); the session's recording, when one is
// kept; the version in small print. Each button's own authored callbacks (its
// click sound) run before these actions.
class SettingsMenu : public Halden::ComponentBase<SettingsMenu, Halden::Behaviour> {
public:
    // The string tables' keys of what the panel says.
    static constexpr std::string_view SOUND_ON = "settings.soundOn";
    static constexpr std::string_view SOUND_OFF = "settings.soundOff";
    static constexpr std::string_view MUSIC_ON = "settings.musicOn";
    static constexpr std::string_view MUSIC_OFF = "settings.musicOff";
    static constexpr std::string_view LANGUAGE = "settings.language";
    static constexpr std::string_view VERSION = "settings.version";
    static constexpr std::string_view EXPORTED = "settings.exported";
    static constexpr std::string_view NOT_EXPORTED = "settings.notExported";
    static constexpr std::string_view RECORDING_SAVED = "settings.recordingSaved";
    static constexpr std::string_view NO_FILES = "settings.noFiles";
    static constexpr std::string_view REFUSED = "settings.refused";
    static constexpr std::string_view NO_BACKUP = "settings.noBackup";
    // "Replace this progress with level 2, $350? It is kept as a backup."
    static constexpr std::string_view ASK_REPLACE = "settings.askReplace";

    // External Components
    Halden::Button* openButton = nullptr;  // opens and closes the panel
    Halden::SceneObject* panel = nullptr;  // hidden until opened
    Halden::Button* soundButton = nullptr;
    Halden::Text* soundLabel = nullptr;
    Halden::Button* musicButton = nullptr;
    Halden::Text* musicLabel = nullptr;
    Halden::Button* closeButton = nullptr;     // optional
    Halden::Button* languageButton = nullptr;  // optional, with its label
    Halden::Text* languageLabel = nullptr;
    // Optional: the progress file and the version line.
    Halden::Button* exportButton = nullptr;
    Halden::Button* importButton = nullptr;
    Halden::Button* undoButton = nullptr;  // shown while a backup is kept
    // Shown while the session is recorded: downloads the recording. It takes
    // the undo button's place (a recording is asked for on purpose).
    Halden::Button* recordingButton = nullptr;
    Halden::SceneObject* confirmRow = nullptr;  // shown while an import waits for a yes
    Halden::Button* confirmButton = nullptr;
    Halden::Button* cancelButton = nullptr;
    Halden::Text* messageLabel = nullptr;
    Halden::Text* versionLabel = nullptr;

    void Start() override;
    // Opens on the reason when an import the player confirmed did not go in.
    void Update(float deltaTime) override;
    void OnDestroy() override;

    bool isOpen() const;
    void SetOpen(bool open);
    // Shows the switches as the audio service has them.
    void RefreshLabels();

    static void RegisterType();

private:
    void ToggleSound();
    void ToggleMusic();
    void NextLanguage();
    void ExportProgress();
    void ImportProgress();
    void UndoImport();
    void DownloadRecording();
    // Asks whether `text` may replace the progress, or says why it may not.
    void Offer(const std::string& text);
    void Confirm();
    // Says the text of `key` with its placeholders filled in; an empty key clears the line.
    void ShowMessage(std::string_view key, std::initializer_list<std::string_view> args = {});
    // Says `key` with `reason` in the player's words as its value, and logs `error`.
    void ShowMessage(std::string_view key, const std::string& error, const Halden::LocalText& reason);
    // Where an offered file went (`done`), or why it could not go.
    void ShowOutcome(std::string_view done, const Halden::FileExchange::Result& offered);
    void ShowConfirm(bool shown);
    void RefreshUndo();
    void ReportState(nlohmann::json& snapshot) const;

    std::optional<Orvane::ProgressFile::Read> offered_;
    std::string message_;
    std::pair<std::string, Halden::LocalText> reason_;  // the message's key and the reason in it
    Halden::StateProviders::Registration stateProvider_;
};

}  // namespace Ploma
