/*
 * A one-component group, for walking the entities that have a PlotBorderComponent.
 */
#pragma once
#include "framework/ecs/ComponentGroupOf.hpp"
#include "game/field/PlotBorderComponent.hpp"

namespace Ploma {

class PlotBorderGroup : public Orvane::ComponentGroupOf<PlotBorderGroup, PlotBorderComponent> {};

}  // namespace Ploma
