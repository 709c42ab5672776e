/*
 * Groups entities by one record, the crate component, adding no members itself.
 */
#pragma once
#include "framework/ecs/ComponentGroupOf.hpp"
#include "game/records/TrailerCrateComponent.hpp"

namespace Ploma {

class TrailerCrateSystemGroup
    : public Orvane::ComponentGroupOf<TrailerCrateSystemGroup, TrailerCrateComponent> {};

}  // namespace Ploma
