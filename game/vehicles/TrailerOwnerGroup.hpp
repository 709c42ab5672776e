/*
 * Lets OnCratesPiledOnTruck walk the TrailerOwnerComponents to find a trailer's vehicle.
 */
#pragma once
#include "framework/ecs/ComponentGroupOf.hpp"
#include "game/vehicles/TrailerOwnerComponent.hpp"

namespace Ploma {

class TrailerOwnerGroup : public Orvane::ComponentGroupOf<TrailerOwnerGroup, TrailerOwnerComponent> {};

}  // namespace Ploma
