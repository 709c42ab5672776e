/*
 * Adds the vehicle types to the type registry by calling each type's own RegisterType from one
 * place. The field lists stay with the types: TrailerCrateComponent and TrailerOwnerComponent, for
 * example, name their required fields in their own files, so a new authored field is added there
 * and not here.
 */
#include "game/vehicles/VehicleTypes.hpp"

#include "game/vehicles/CameraComponent.hpp"
#include "game/vehicles/CarAppearanceComponent.hpp"
#include "game/vehicles/CarMovementComponent.hpp"
#include "game/vehicles/CarMovementVFXComponent.hpp"
#include "game/vehicles/CarSwitchAreaBumpComponent.hpp"
#include "game/vehicles/CarSwitchBumperComponent.hpp"
#include "game/vehicles/ProxyCollider.hpp"
#include "game/vehicles/TrailerContainerComponent.hpp"
#include "game/vehicles/TrailerCrateComponent.hpp"
#include "game/vehicles/TrailerOwnerComponent.hpp"

namespace Ploma {

void RegisterVehicleTypes() {
    ProxyCollider::RegisterType();
    CameraComponent::RegisterType();
    CarAppearanceComponent::RegisterType();
    CarMovementComponent::RegisterType();
    CarMovementVFXComponent::RegisterType();
    CarSwitchAreaBumpComponent::RegisterType();
    CarSwitchBumperComponent::RegisterType();
    TrailerContainerComponent::RegisterType();
    TrailerCrateComponent::RegisterType();
    TrailerOwnerComponent::RegisterType();
}

}  // namespace Ploma
