/*
 * Groups each entity with its DebugCanvasComponent, read as data1, for entity manager loops.
 */
#pragma once
#include "framework/ecs/ComponentGroupOf.hpp"
#include "game/guidance/DebugCanvasComponent.hpp"

namespace Ploma {

class DebugCanvasGroup : public Orvane::ComponentGroupOf<DebugCanvasGroup, DebugCanvasComponent> {};

}  // namespace Ploma
