#pragma once
#include "platform/scene/Behaviour.hpp"
#include "platform/ui/ButtonClickedEvent.hpp"

namespace Halden {

// A pressable UI element. The event system clicks it when a pointer goes
// down and comes up over it (over its own graphic or a child's that does not
// belong to another button), and it is interactable at the release.
class Button : public ComponentBase<Button, Behaviour> {
public:
    bool interactable = true;
    ButtonClickedEvent onClick;

    // Its own switch, the switches of the groups over it, and active and enabled.
    bool IsInteractable() const;

    // A button is listed in its scene's ButtonRegistry from Awake to OnDestroy.
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Runs onClick if interactable; false when it was not.
    bool Click();
};

}  // namespace Halden
