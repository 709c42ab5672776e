/*
 * Lets systems walk the plots' SowablePointsComponent, which callbacks reach as data1.
 */
#pragma once
#include "framework/ecs/ComponentGroupOf.hpp"
#include "game/records/SowablePointsComponent.hpp"

namespace Ploma {

class SowablePointsGroup : public Orvane::ComponentGroupOf<SowablePointsGroup, SowablePointsComponent> {};

}  // namespace Ploma
