/*
 * Lets EntityManager's Foreach hand TrailerContainerSystem each trailer through data1.
 */
#pragma once
#include "framework/ecs/ComponentGroupOf.hpp"
#include "game/records/TrailerContainerComponent.hpp"

namespace Ploma {

class TrailerContainerGroup
    : public Orvane::ComponentGroupOf<TrailerContainerGroup, TrailerContainerComponent> {};

}  // namespace Ploma
