/*
 * Declares the group over the single component CarMovementVFXComponent, adding no members.
 */
#pragma once
#include "framework/ecs/ComponentGroupOf.hpp"
#include "game/vehicles/CarMovementVFXComponent.hpp"

namespace Ploma {

class CarMovementVFXGroup : public Orvane::ComponentGroupOf<CarMovementVFXGroup, CarMovementVFXComponent> {};

}  // namespace Ploma
