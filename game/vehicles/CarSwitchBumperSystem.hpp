#pragma once
#include "framework/ecs/Fwd.hpp"
#include "framework/systems/AGameSystem.hpp"

namespace Ploma {

// Gives every switchable vehicle that comes into play an armed bumper.
class CarSwitchBumperSystem : public Orvane::AGameSystem {
public:
    CarSwitchBumperSystem() = default;

    void SetupEvents() override;

private:
    void OnSpawnedEntity(Orvane::Entity* entity);
};

}  // namespace Ploma
