/*
 * Holds the price rule, the money test and the repair of saved counts; the virtual methods supply
 * each kind's count, limit and record changes.
 */
#include "game/economy/Upgrade.hpp"

#include "game/records/HarvestStat.hpp"
#include "game/records/MovementStat.hpp"
#include "game/records/UpgradeReceiverComponent.hpp"

namespace Ploma {

std::int32_t Upgrade::GetPriceIncremented(std::int32_t upgradeCount) const {
    // With the default 100 and 100, the first purchase costs 100 and the fourth, after three, 400.
    return initialPrice + upgradeCount * incrementPricePerIndex;
}

bool Upgrade::CanBuy(const UpgradeReceiverComponent& receiver, const UpgradeSystem& system,
                     std::int32_t money, std::int32_t currentUpgradeCount) const {
    (void)receiver;
    (void)system;
    return money >= GetPriceIncremented(currentUpgradeCount);
}

std::string Upgrade::BringInLine(UpgradeReceiverComponent& receiver, const UpgradeSystem& system) const {
    // Copies, not references: Clear and AddOne overwrite the record that is compared below.
    const HarvestStat::SaveData harvest = *receiver.harvestStat->saveData;
    const MovementStat::SaveData movement = *receiver.movementStat->saveData;
    const std::int32_t saved = GetUpgradeIndex(receiver);
    Clear(receiver);
    // The limit is tested again before each step; a negative saved count runs no step and ends at
    // 0.
    for (std::int32_t count = 0; count < saved && !IsMaxUpgrade(receiver, system, count); ++count) {
        AddOne(receiver);
    }
    if (*receiver.harvestStat->saveData == harvest && *receiver.movementStat->saveData == movement) {
        return {};
    }
    return upgradeName + " upgrades: " + std::to_string(saved) + " -> " +
           std::to_string(GetUpgradeIndex(receiver)) + " with the increment that many give";
}

}  // namespace Ploma
