/*
 * Lets Foreach visit entities by their CarMovementComponent, reached as data1.
 */
#pragma once
#include "framework/ecs/ComponentGroupOf.hpp"
#include "game/records/CarMovementComponent.hpp"

namespace Ploma {

class CarMovementGroup : public Orvane::ComponentGroupOf<CarMovementGroup, CarMovementComponent> {};

}  // namespace Ploma
