/*
 * Flips one named switch of PlayerSettings at a button's click and shows its state on a label. It
 * keeps no copy of the value: isOn and Toggle each load the settings from the store, so rows for
 * different switches do not drift apart. Toggle saves, applies, then refreshes the label and the
 * scene's texts.
 */
#include "game/shell/SettingToggle.hpp"

#include "framework/services/save/Singleton.hpp"
#include "game/shell/PlayerSettings.hpp"
#include "platform/base/Check.hpp"
#include "platform/scene/SceneCodecs.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Localization.hpp"
#include "platform/ui/Text.hpp"

namespace Ploma {

void SettingToggle::Start() {
    // A default object is enough here, since Switch goes by the name alone.
    PlayerSettings probe;
    Halden::Check(probe.Switch(setting) != nullptr, "SettingToggle: \"" + setting + "\" names no setting");
    // After the button's authored callbacks, so its click is heard first.
    button->onClick.AddListener([this] { Toggle(); });
    RefreshLabel();
}

bool SettingToggle::isOn() const {
    PlayerSettings settings = PlayerSettings::Load(Orvane::Singleton::store());
    const bool* value = settings.Switch(setting);
    return value != nullptr && *value;
}

void SettingToggle::Toggle() {
    Halden::PreferencesStore& store = Orvane::Singleton::store();
    // Save writes all four switches together, so an older copy would undo what another row has
    // changed since.
    PlayerSettings settings = PlayerSettings::Load(store);
    if (bool* value = settings.Switch(setting)) {
        *value = !*value;
        settings.Save(store);
        settings.Apply();
    }
    // Reads the store rather than the local copy, so it has to follow Save.
    RefreshLabel();
    // A change of text size moves every label.
    Halden::Localization::Relocalize(*sceneObject()->scene());
}

void SettingToggle::RefreshLabel() {
    label->SetKey(isOn() ? onKey : offKey);
}

void SettingToggle::RegisterType() {
    Halden::TypeRegistry::Instance()
        .Register<SettingToggle, Halden::Component>("SettingToggle")
        .Required("button", &SettingToggle::button)
        .Required("label", &SettingToggle::label)
        .Field("setting", &SettingToggle::setting)
        .Field("onKey", &SettingToggle::onKey)
        .Field("offKey", &SettingToggle::offKey);
}

}  // namespace Ploma
