/*
 * Groups the entities that have an UpgradeReceiverComponent, with that as its one component.
 */
#pragma once
#include "framework/ecs/ComponentGroupOf.hpp"
#include "game/records/UpgradeReceiverComponent.hpp"

namespace Ploma {

class UpgradeReceiverGroup : public Orvane::ComponentGroupOf<UpgradeReceiverGroup, UpgradeReceiverComponent> {
};

}  // namespace Ploma
