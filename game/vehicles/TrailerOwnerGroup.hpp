/*
 * Lets a system visit trailer owners through Foreach, each as `data1`.
 */
#pragma once
#include "framework/ecs/ComponentGroupOf.hpp"
#include "game/records/TrailerOwnerComponent.hpp"

namespace Ploma {

class TrailerOwnerGroup : public Orvane::ComponentGroupOf<TrailerOwnerGroup, TrailerOwnerComponent> {};

}  // namespace Ploma
