#include "game/shell/SettingsMenu.hpp"

#include "platform/audio/AudioService.hpp"
#include "platform/scene/SceneCodecs.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Localization.hpp"
#include "platform/ui/Text.hpp"

namespace Ploma {

// Bound in code after each button's authored callbacks, so the click is
// heard before a switch turns the sound off.
void SettingsMenu::Start() {
    openButton->onClick.AddListener([this] { SetOpen(!isOpen()); });
    soundButton->onClick.AddListener([this] { ToggleSound(); });
    musicButton->onClick.AddListener([this] { ToggleMusic(); });
    if (closeButton != nullptr) {
        closeButton->onClick.AddListener([this] { SetOpen(false); });
    }
    if (languageButton != nullptr) {
        languageButton->onClick.AddListener([this] { NextLanguage(); });
    }
    RefreshLabels();
}

bool SettingsMenu::isOpen() const {
    return panel->activeSelf();
}

void SettingsMenu::SetOpen(bool open) {
    if (open) {
        RefreshLabels();
    }
    panel->SetActive(open);
}

void SettingsMenu::RefreshLabels() {
    const Halden::AudioService* audio = Halden::AudioService::Current();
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
        Halden::Localization::Relocalize(*sceneObject()->scene());
    }
}

void SettingsMenu::ToggleSound() {
    if (Halden::AudioService* audio = Halden::AudioService::Current()) {
        audio->SetSoundOn(!audio->settings().sound);
    }
    RefreshLabels();
}

void SettingsMenu::ToggleMusic() {
    if (Halden::AudioService* audio = Halden::AudioService::Current()) {
        audio->SetMusicOn(!audio->settings().music);
    }
    RefreshLabels();
}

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
        .Field("languageLabel", &SettingsMenu::languageLabel);
}

}  // namespace Ploma
