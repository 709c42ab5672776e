#pragma once
#include "framework/ecs/Fwd.hpp"
#include "framework/ecs/IComponent.hpp"

namespace Ploma {

class ProxyCollider;

// A switch area; its entity's transform is the parking spot.
class CarSwitchAreaBumpComponent : public Orvane::IComponent {
public:
    // Properties
    // The bump: a solid collider with a rigid body of its own.
    ProxyCollider* switchCol = nullptr;
    // A trigger around the area.
    ProxyCollider* activatorCol = nullptr;
    // The vehicle parked here; changes with every swap.
    Orvane::EntityComponent* switchWith = nullptr;
    // World units on the ground: a vehicle leaving the activator farther away re-arms the bump.
    float activatorRadius = 5.0f;

    // Parks the waiting vehicle on the spot.
    void ResetRuntimeData();

    static void RegisterType();
};

}  // namespace Ploma
