/*
 * Describes the capacity upgrade as data: its limit, its authored step and the track through which
 * StatUpgrade reads, buys and rebuilds it.
 */
#pragma once
#include <cstdint>

#include "game/economy/StatUpgrade.hpp"
#include "game/records/HarvestStat.hpp"

namespace Ploma {

// More room in the harvest collector, up to MAX_CROP crops.
class UpgradeAddCapacity : public StatUpgrade<UpgradeAddCapacity, HarvestStat, std::int32_t> {
public:
    static constexpr std::int32_t MAX_CROP = 225;

    // Authored.
    std::int32_t capacityIncrement = 1;

    // The order is that of UpgradeTrack's members. Increment and count are both std::int32_t here,
    // so swapping them would still compile.
    static constexpr Track TRACK{&UpgradeReceiverComponent::harvestStat,
                                 &HarvestStat::SaveData::currentMaxHarvestIncrement,
                                 &HarvestStat::SaveData::currentMaxHarvestUpgradeIndex,
                                 &HarvestStat::CurrentMaxHarvest,
                                 MAX_CROP,
                                 &UpgradeSystem::AddCapacity,
                                 &UpgradeAddCapacity::capacityIncrement};

    static void RegisterType();
};

}  // namespace Ploma
