/*
 * Declares the group over the single component CarSwitchBumperComponent, adding no members.
 */
#pragma once
#include "framework/ecs/ComponentGroupOf.hpp"
#include "game/vehicles/CarSwitchBumperComponent.hpp"

namespace Ploma {

class CarSwitchBumperGroup : public Orvane::ComponentGroupOf<CarSwitchBumperGroup, CarSwitchBumperComponent> {
};

}  // namespace Ploma
