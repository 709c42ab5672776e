/*
 * Names the one-component group that OnUpdate walks with Foreach, reading data1.
 */
#pragma once
#include "framework/ecs/ComponentGroupOf.hpp"
#include "game/economy/MoneyContainerComponent.hpp"

namespace Ploma {

class MoneyContainerGroup : public Orvane::ComponentGroupOf<MoneyContainerGroup, MoneyContainerComponent> {};

}  // namespace Ploma
