/*
 * Groups entities by a single component, UpgradeButtonComponent, for systems to iterate over.
 */
#pragma once
#include "framework/ecs/ComponentGroupOf.hpp"
#include "game/economy/UpgradeButtonComponent.hpp"

namespace Ploma {

class UpgradeButtonGroup : public Orvane::ComponentGroupOf<UpgradeButtonGroup, UpgradeButtonComponent> {};

}  // namespace Ploma
