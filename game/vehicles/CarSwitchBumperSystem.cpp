/*
 * Resets the bumper of each spawned entity that has one to active; CarSwitchAreaBumpSystem clears
 * that flag on parked vehicles, so this must not run after it.
 */
#include "game/vehicles/CarSwitchBumperSystem.hpp"

#include "framework/bus/GameEvent.hpp"
#include "framework/ecs/Entity.hpp"
#include "game/vehicles/CarSwitchBumperComponent.hpp"

namespace Ploma {

void CarSwitchBumperSystem::SetupEvents() {
    gameEvent->onSpawnedEntity.Subscribe<&CarSwitchBumperSystem::OnSpawnedEntity>(this);
}

void CarSwitchBumperSystem::OnSpawnedEntity(Orvane::Entity* entity) {
    if (CarSwitchBumperComponent* bumper = entity->GetComponent<CarSwitchBumperComponent>()) {
        bumper->ResetRuntimeData();
    }
}

}  // namespace Ploma
