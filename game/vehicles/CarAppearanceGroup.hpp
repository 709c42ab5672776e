#pragma once
#include "framework/ComponentGroupOf.hpp"
#include "game/vehicles/CarAppearanceComponent.hpp"

namespace Ploma {

class CarAppearanceGroup : public Orvane::ComponentGroupOf<CarAppearanceGroup, CarAppearanceComponent> {};

}  // namespace Ploma
