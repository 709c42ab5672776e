#include "game/economy/EconomyTypes.hpp"

#include "game/economy/FarmRule.hpp"
#include "game/economy/GameData.hpp"
#include "game/economy/HarvestCollectorUIComponent.hpp"
#include "game/economy/HarvestSellUIComponent.hpp"
#include "game/economy/HarvestStat.hpp"
#include "game/economy/LevelData.hpp"
#include "game/economy/LevelManagerComponent.hpp"
#include "game/economy/MoneyContainerComponent.hpp"
#include "game/economy/MovementStat.hpp"
#include "game/economy/PlotBuyerButtonComponent.hpp"
#include "game/economy/PlotBuyerComponent.hpp"
#include "game/economy/PlotPrice.hpp"
#include "game/economy/UpgradeAddCapacity.hpp"
#include "game/economy/UpgradeAddMoveSpeed.hpp"
#include "game/economy/UpgradeAddWidth.hpp"
#include "game/economy/UpgradeButtonComponent.hpp"
#include "game/economy/UpgradeReceiverComponent.hpp"
#include "game/economy/UpgradeUIComponent.hpp"

namespace Ploma {

void RegisterEconomyTypes() {
    FarmRule::RegisterType();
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
