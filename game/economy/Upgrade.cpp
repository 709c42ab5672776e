/*
 * Gives upgrades their linear price and the default money check built on it.
 */
#include "game/economy/Upgrade.hpp"

namespace Ploma {

// With the default 100 and 100, a count of 2 makes the third purchase cost 300.
std::int32_t Upgrade::GetPriceIncremented(std::int32_t upgradeCount) const {
    return initialPrice + upgradeCount * incrementPricePerIndex;
}

bool Upgrade::CanBuy(const UpgradeReceiverComponent& receiver, const UpgradeSystem& system,
                     std::int32_t money, std::int32_t currentUpgradeCount) const {
    (void)receiver;
    (void)system;
    return money >= GetPriceIncremented(currentUpgradeCount);
}

}  // namespace Ploma
