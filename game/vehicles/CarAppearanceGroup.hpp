/*
 * Defines the one-component entity group for CarAppearanceComponent through the ComponentGroupOf
 * template.
 */
#pragma once
#include "framework/ecs/ComponentGroupOf.hpp"
#include "game/vehicles/CarAppearanceComponent.hpp"

namespace Ploma {

class CarAppearanceGroup : public Orvane::ComponentGroupOf<CarAppearanceGroup, CarAppearanceComponent> {};

}  // namespace Ploma
