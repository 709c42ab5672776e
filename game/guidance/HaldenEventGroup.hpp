/*
 * Groups each entity with its HaldenEventComponent, read as data1, for entity manager loops.
 */
#pragma once
#include "framework/ecs/ComponentGroupOf.hpp"
#include "game/guidance/HaldenEventComponent.hpp"

namespace Ploma {

class HaldenEventGroup : public Orvane::ComponentGroupOf<HaldenEventGroup, HaldenEventComponent> {};

}  // namespace Ploma
