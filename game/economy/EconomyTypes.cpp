/*
 * Enters the economy's data assets, stats, components and upgrades in the type registry by calling
 * the static RegisterType of one class after another, keeping no state and leaving it to those
 * classes to describe their own fields.
 */
#include "game/economy/EconomyTypes.hpp"

#include "game/economy/HarvestCollectorUIComponent.hpp"
#include "game/economy/LevelManagerComponent.hpp"
#include "game/economy/MoneyContainerComponent.hpp"
#include "game/economy/PlotBuyerButtonComponent.hpp"
#include "game/economy/PlotBuyerComponent.hpp"
#include "game/economy/UpgradeAddCapacity.hpp"
#include "game/economy/UpgradeAddMoveSpeed.hpp"
#include "game/economy/UpgradeAddWidth.hpp"
#include "game/economy/UpgradeButtonComponent.hpp"
#include "game/records/GameData.hpp"
#include "game/records/HarvestSellUIComponent.hpp"
#include "game/records/HarvestStat.hpp"
#include "game/records/LevelData.hpp"
#include "game/records/MovementStat.hpp"
#include "game/records/PlotPrice.hpp"
#include "game/records/UpgradeReceiverComponent.hpp"
#include "game/records/UpgradeUIComponent.hpp"

namespace Ploma {

// RegisterType is a plain static function, so linking a class into the program does not run it: a
// new economy type needs its header above and its call in this list.
void RegisterEconomyTypes() {
    GameData::RegisterType();
    LevelData::RegisterType();
    HarvestStat::RegisterType();
    MovementStat::RegisterType();
    PlotPrice::RegisterType();
    LevelManagerComponent::RegisterType();
    UpgradeReceiverComponent::RegisterType();
    HarvestCollectorUIComponent::RegisterType();
    HarvestSellUIComponent::RegisterType();
    MoneyContainerComponent::RegisterType();
    PlotBuyerComponent::RegisterType();
    PlotBuyerButtonComponent::RegisterType();
    UpgradeAddCapacity::RegisterType();
    UpgradeAddMoveSpeed::RegisterType();
    UpgradeAddWidth::RegisterType();
    UpgradeButtonComponent::RegisterType();
    UpgradeUIComponent::RegisterType();
}

}  // namespace Ploma
