/*
 * Ties a button to its scene's registry and lets a click through only while the button is
 * interactable. Awake adds it and OnDestroy removes it; OnDisable just drops pending presses, so a
 * disabled button stays registered.
 */
#include "platform/ui/Button.hpp"

#include "platform/scene/SceneObject.hpp"
#include "platform/ui/ButtonRegistry.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/EventSystem.hpp"

namespace Halden {

bool Button::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::Resolve(*sceneObject()).interactable;
}

void Button::Awake() {
    if (Scene* scene = sceneObject()->scene()) {
        scene->Service<ButtonRegistry>().Add(this);
    }
}

void Button::OnDestroy() {
    if (Scene* scene = sceneObject()->scene()) {
        if (auto* registry = scene->FindService<ButtonRegistry>()) {
            registry->Remove(this);
        }
    }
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
    // True means the button was interactable, even if onClick had nothing to run.
    return true;
}

}  // namespace Halden
