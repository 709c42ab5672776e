/*
 * Gives the plot system its means of iterating plots, reached through data1.
 */
#pragma once
#include "framework/ecs/ComponentGroupOf.hpp"
#include "game/field/SowablePointsComponent.hpp"

namespace Ploma {

class SowablePointsGroup : public Orvane::ComponentGroupOf<SowablePointsGroup, SowablePointsComponent> {};

}  // namespace Ploma
