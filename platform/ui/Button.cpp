#include "platform/ui/Button.hpp"

#include "platform/scene/SceneObject.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/EventSystem.hpp"

namespace Halden {

bool Button::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::Resolve(*sceneObject()).interactable;
}

void Button::OnDisable() {
    // A press on a button that goes away must not click whatever takes its place.
    EventSystem::ForgetPresses(this);
}

bool Button::Click() {
    if (!IsInteractable()) {
        return false;
    }
    onClick.Invoke();
    return true;
}

}  // namespace Halden
