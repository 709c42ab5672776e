#pragma once
#include <string_view>

#include "platform/scene/Behaviour.hpp"

namespace Halden {
class Button;
class SceneObject;
class Text;
}  // namespace Halden

namespace Ploma {

// The HUD's settings button and the small panel it opens: sound on/off and
// music on/off, kept by the audio service in the preferences store, and the
// language, stepped through the string tables' languages and kept by the
// localization service (every label follows at once). Each
// button's own authored callbacks (its click sound) run before these actions.
class SettingsMenu : public Halden::ComponentBase<SettingsMenu, Halden::Behaviour> {
public:
    static constexpr std::string_view SOUND_ON = "settings.soundOn";
    static constexpr std::string_view SOUND_OFF = "settings.soundOff";
    static constexpr std::string_view MUSIC_ON = "settings.musicOn";
    static constexpr std::string_view MUSIC_OFF = "settings.musicOff";
    static constexpr std::string_view LANGUAGE = "settings.language";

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

    void Start() override;

    bool isOpen() const;
    void SetOpen(bool open);
    // Shows the switches as the audio service has them.
    void RefreshLabels();

    static void RegisterType();

private:
    void ToggleSound();
    void ToggleMusic();
    void NextLanguage();
};

}  // namespace Ploma
