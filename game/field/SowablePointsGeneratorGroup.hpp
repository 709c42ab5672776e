#pragma once
#include "framework/ecs/ComponentGroupOf.hpp"
#include "game/records/SowablePointsGeneratorComponent.hpp"

namespace Ploma {

// No system iterates it; it gives the generator its place among the groups.
class SowablePointsGeneratorGroup
    : public Orvane::ComponentGroupOf<SowablePointsGeneratorGroup, SowablePointsGeneratorComponent> {};

}  // namespace Ploma
