#pragma once
#include "framework/ComponentGroupOf.hpp"
#include "game/vehicles/CarSwitchAreaBumpComponent.hpp"

namespace Ploma {

class CarSwitchAreaBumpGroup
    : public Orvane::ComponentGroupOf<CarSwitchAreaBumpGroup, CarSwitchAreaBumpComponent> {};

}  // namespace Ploma
