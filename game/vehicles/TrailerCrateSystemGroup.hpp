/*
 * Pairs an entity with its TrailerCrateComponent for iteration through the entity manager.
 */
#pragma once
#include "framework/ecs/ComponentGroupOf.hpp"
#include "game/vehicles/TrailerCrateComponent.hpp"

namespace Ploma {

class TrailerCrateSystemGroup
    : public Orvane::ComponentGroupOf<TrailerCrateSystemGroup, TrailerCrateComponent> {};

}  // namespace Ploma
