/*
 * Adds the economy's authored types to the type registry by calling the RegisterType of each one
 * in turn; InstallGameTypes runs it as one step of start-up.
 */
#include "game/economy/EconomyTypes.hpp"

#include "game/economy/GameData.hpp"
#include "game/economy/HarvestCollectorUIComponent.hpp"
#include "game/economy/HarvestSellUIComponent.hpp"
#include "game/economy/HarvestStat.hpp"
#include "game/economy/LevelData.hpp"
#include "game/economy/LevelManagerComponent.hpp"
#include "game/economy/MoneyContainerComponent.hpp"
#include "game/economy/MovementStat.hpp"
#include "game/economy/PlotPrice.hpp"
#include "game/economy/UpgradeReceiverComponent.hpp"

namespace Ploma {

// Each type describes its own fields, as GameData does with its scene name and levels, so a new
// field is added there and only a new type needs a line here.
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
}

}  // namespace Ploma
