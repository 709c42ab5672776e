#pragma once
#include <string>

#include "platform/scene/Behaviour.hpp"

namespace Halden {
class Button;
class Text;
}  // namespace Halden

namespace Ploma {

// One row of the settings panel: a button that turns one of the player's
// switches (PlayerSettings, by name) on and off, and its label, which reads
// the string table's onKey or offKey. The change is kept in the preferences
// store and put into effect at once.
class SettingToggle : public Halden::ComponentBase<SettingToggle, Halden::Behaviour> {
public:
    // External Components
    Halden::Button* button = nullptr;
    Halden::Text* label = nullptr;
    // Properties
    std::string setting;  // "vibration", "reducedMotion", "largeText", "batterySaver"
    std::string onKey;
    std::string offKey;

    void Start() override;
    bool isOn() const;
    void Toggle();
    void RefreshLabel();

    static void RegisterType();
};

}  // namespace Ploma
