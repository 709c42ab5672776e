/*
 * Groups entities by their PlotBuyerComponent, with all behaviour inherited from ComponentGroupOf.
 */
#pragma once
#include "framework/ecs/ComponentGroupOf.hpp"
#include "game/economy/PlotBuyerComponent.hpp"

namespace Ploma {

class BuyPlotGroup : public Orvane::ComponentGroupOf<BuyPlotGroup, PlotBuyerComponent> {};

}  // namespace Ploma
