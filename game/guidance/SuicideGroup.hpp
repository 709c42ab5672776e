/*
 * Groups each entity with its SuicideComponent, read as data1, for entity manager loops.
 */
#pragma once
#include "framework/ecs/ComponentGroupOf.hpp"
#include "game/guidance/SuicideComponent.hpp"

namespace Ploma {

class SuicideGroup : public Orvane::ComponentGroupOf<SuicideGroup, SuicideComponent> {};

}  // namespace Ploma
