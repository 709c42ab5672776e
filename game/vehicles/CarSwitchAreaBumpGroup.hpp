/*
 * Declares the group over the single component CarSwitchAreaBumpComponent, adding no members.
 */
#pragma once
#include "framework/ecs/ComponentGroupOf.hpp"
#include "game/vehicles/CarSwitchAreaBumpComponent.hpp"

namespace Ploma {

class CarSwitchAreaBumpGroup
    : public Orvane::ComponentGroupOf<CarSwitchAreaBumpGroup, CarSwitchAreaBumpComponent> {};

}  // namespace Ploma
