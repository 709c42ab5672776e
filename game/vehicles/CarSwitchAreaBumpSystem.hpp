#pragma once
#include "framework/ecs/Fwd.hpp"
#include "framework/systems/AGameSystem.hpp"
#include "platform/physics/Fwd.hpp"

namespace Ploma {

class CarSwitchAreaBumpComponent;
class CarSwitchBumperComponent;

// Swaps the driven vehicle with the one parked in a switch area when the
// driven one runs into the area's bump: the parked vehicle takes the
// arriving one's place and heading and becomes the player's, the arriving
// one is parked. The bump then stays disarmed (no body, no collider) until a
// vehicle leaves the area's activator trigger farther than activatorRadius
// from the spot, so the swap does not repeat at once.
class CarSwitchAreaBumpSystem : public Orvane::AGameSystem {
public:
    CarSwitchAreaBumpSystem() = default;

    void SetupEvents() override;

    // Drives `parked`, which stands in a switch area, instead of `driven`,
    // as a bump into that area would (`driven` takes its place in the bay).
    // False when `parked` stands in no switch area.
    bool DriveParked(Orvane::Entity* parked, Orvane::Entity* driven);

private:
    void OnSpawnedEntity(Orvane::Entity* entity);
    void OnBump(CarSwitchAreaBumpComponent& area, const Halden::Collision& collision);
    void OnLeaveActivator(CarSwitchAreaBumpComponent& area, Halden::Collider& other);
    void Swap(CarSwitchAreaBumpComponent& area, CarSwitchBumperComponent& arriving);

    void EnableVehicle(Orvane::Entity* entity);
    void DisableVehicle(Orvane::Entity* entity);
    static void SetBumpArmed(CarSwitchAreaBumpComponent& area, bool armed);
};

}  // namespace Ploma
