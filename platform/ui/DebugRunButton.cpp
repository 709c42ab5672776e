/*
 * Switches the button off during Awake only, so the field must be set before then.
 */
#include "platform/ui/DebugRunButton.hpp"

#include "platform/base/Application.hpp"
#include "platform/base/Check.hpp"
#include "platform/ui/Button.hpp"

namespace Halden {

void DebugRunButton::Awake() {
    Check(button != nullptr, "DebugRunButton: no button is set");
    if (!Application::isDebugRun()) {
        button->interactable = false;
    }
}

}  // namespace Halden
