#include "game/economy/EconomyTypes.hpp"

#include "game/economy/GameData.hpp"
#include "game/economy/HarvestStat.hpp"
#include "game/economy/LevelData.hpp"
#include "game/economy/LevelManagerComponent.hpp"
#include "game/economy/MovementStat.hpp"
#include "game/economy/PlotPrice.hpp"
#include "game/economy/UpgradeReceiverComponent.hpp"

namespace Ploma {

void RegisterEconomyTypes() {
    GameData::RegisterType();
    LevelData::RegisterType();
    HarvestStat::RegisterType();
    MovementStat::RegisterType();
    PlotPrice::RegisterType();
    LevelManagerComponent::RegisterType();
    UpgradeReceiverComponent::RegisterType();
}

}  // namespace Ploma
