#pragma once
#include "framework/ecs/Fwd.hpp"
#include "framework/systems/AGameSystem.hpp"

namespace Ploma {

class CarMovementComponent;

// Runs a vehicle's driving effect while it moves and plays its stop burst
// when it halts; activation and deactivation count as start and stop.
class CarMovementVFXSystem : public Orvane::AGameSystem {
public:
    CarMovementVFXSystem() = default;

    void SetupEvents() override;

private:
    void OnSpawnedEntity(Orvane::Entity* entity);
    void OnCarStartedMoving(CarMovementComponent* car);
    void OnCarStoppedMoving(CarMovementComponent* car);
};

}  // namespace Ploma
