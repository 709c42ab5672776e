/*
 * Registers the bumper by type name alone, without scene properties, and resets it to the active,
 * unparked state.
 */
#include "game/vehicles/CarSwitchBumperComponent.hpp"

#include "platform/scene/SceneCodecs.hpp"

namespace Ploma {

void CarSwitchBumperComponent::ResetRuntimeData() {
    isActive = true;
}

void CarSwitchBumperComponent::RegisterType() {
    Halden::TypeRegistry::Instance().Register<CarSwitchBumperComponent, Orvane::IComponent>(
        "CarSwitchBumperComponent");
}

}  // namespace Ploma
