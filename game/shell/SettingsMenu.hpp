#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "framework/services/save/ProgressFile.hpp"
#include "platform/base/StateProviders.hpp"
#include "platform/scene/Behaviour.hpp"

namespace Halden {
class Button;
class SceneObject;
class Text;
}  // namespace Halden

namespace Ploma {

// The HUD's settings button and the small panel it opens: sound on/off and
// music on/off, kept by the audio service in the preferences store; export
// and import of the whole progress (an import asks first, and the progress
// it replaces can be brought back with "Undo import"); the version in small
// print. Each button's own authored callbacks (its click sound) run before
// these actions.
class SettingsMenu : public Halden::ComponentBase<SettingsMenu, Halden::Behaviour> {
public:
    static constexpr std::string_view SOUND_ON = "Sound: On";
    static constexpr std::string_view SOUND_OFF = "Sound: Off";
    static constexpr std::string_view MUSIC_ON = "Music: On";
    static constexpr std::string_view MUSIC_OFF = "Music: Off";
    static constexpr std::string_view VERSION_PREFIX = "Version ";
    static constexpr std::string_view EXPORTED = "Progress exported: ";
    static constexpr std::string_view NOT_EXPORTED = "Nothing was exported: ";
    static constexpr std::string_view NO_FILES = "Files cannot be exchanged here.";
    static constexpr std::string_view REFUSED = "This file cannot be imported: ";
    static constexpr std::string_view NOTHING_CHANGED = ". Nothing changed.";
    // "Replace this progress with level 2, $350? It is kept as a backup."
    static constexpr std::string_view ASK_REPLACE = "Replace this progress with level ";
    static constexpr std::string_view ASK_MONEY = ", $";
    static constexpr std::string_view ASK_BACKUP = "? It is kept as a backup.";

    // External Components
    Halden::Button* openButton = nullptr;  // opens and closes the panel
    Halden::SceneObject* panel = nullptr;  // hidden until opened
    Halden::Button* soundButton = nullptr;
    Halden::Text* soundLabel = nullptr;
    Halden::Button* musicButton = nullptr;
    Halden::Text* musicLabel = nullptr;
    Halden::Button* closeButton = nullptr;  // optional
    // Optional: the progress file and the version line.
    Halden::Button* exportButton = nullptr;
    Halden::Button* importButton = nullptr;
    Halden::Button* undoButton = nullptr;       // shown while a backup is kept
    Halden::SceneObject* confirmRow = nullptr;  // shown while an import waits for a yes
    Halden::Button* confirmButton = nullptr;
    Halden::Button* cancelButton = nullptr;
    Halden::Text* messageLabel = nullptr;
    Halden::Text* versionLabel = nullptr;

    void Start() override;
    void OnDestroy() override;

    bool isOpen() const;
    void SetOpen(bool open);
    // Shows the switches as the audio service has them.
    void RefreshLabels();

    static void RegisterType();

private:
    void ToggleSound();
    void ToggleMusic();
    void ExportProgress();
    void ImportProgress();
    void UndoImport();
    // Asks whether `text` may replace the progress, or says why it may not.
    void Offer(const std::string& text);
    void Confirm();
    void ShowMessage(std::string text);
    void ShowConfirm(bool shown);
    void RefreshUndo();
    void ReportState(nlohmann::json& snapshot) const;

    std::optional<Orvane::ProgressFile::Read> offered_;
    std::string message_;
    Halden::StateProviders::Registration stateProvider_;
};

}  // namespace Ploma
