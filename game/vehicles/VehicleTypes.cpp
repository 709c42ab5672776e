/*
 * Calls RegisterType on the proxy collider and on the vehicle components, one after another, and
 * keeps no state of its own.
 */
#include "game/vehicles/VehicleTypes.hpp"

#include "game/records/CarMovementComponent.hpp"
#include "game/records/TrailerContainerComponent.hpp"
#include "game/records/TrailerCrateComponent.hpp"
#include "game/records/TrailerOwnerComponent.hpp"
#include "game/vehicles/CameraComponent.hpp"
#include "game/vehicles/CarAppearanceComponent.hpp"
#include "game/vehicles/CarMovementVFXComponent.hpp"
#include "game/vehicles/CarSwitchAreaBumpComponent.hpp"
#include "game/vehicles/CarSwitchBumperComponent.hpp"
#include "game/vehicles/ProxyCollider.hpp"

namespace Ploma {

// A new vehicle component needs its own line here, as nothing is discovered automatically. There
// is no guard against a second call, so repeating it repeats each RegisterType.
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
