/*
 * Groups entities by their HarvestCollectorComponent, so that systems can walk the collectors with
 * Foreach.
 */
#pragma once
#include "framework/ecs/ComponentGroupOf.hpp"
#include "game/records/HarvestCollectorComponent.hpp"

namespace Ploma {

class HarvestCollectorGroup
    : public Orvane::ComponentGroupOf<HarvestCollectorGroup, HarvestCollectorComponent> {};

}  // namespace Ploma
