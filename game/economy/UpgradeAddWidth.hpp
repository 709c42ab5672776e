#pragma once

#include "game/economy/StatUpgrade.hpp"
#include "game/records/HarvestStat.hpp"

namespace Ploma {

// A wider cutter and drill, up to MAX_WIDTH. Twelve steps of 0.1 from 0.8
// add up to 2.0000002 in a float, which counts as the limit reached.
class UpgradeAddWidth : public StatUpgrade<UpgradeAddWidth, HarvestStat, float> {
public:
    // Compared with >= against a running float sum, so small rounding above 2.0 still counts as
    // maxed.
    static constexpr float MAX_WIDTH = 2.0f;

    // Authored.
    float widthIncrement = 0.1f;

    static constexpr Track TRACK{&UpgradeReceiverComponent::harvestStat,
                                 &HarvestStat::SaveData::currentWidthIncrement,
                                 &HarvestStat::SaveData::currentWidthUpgradeIndex,
                                 &HarvestStat::CurrentWidth,
                                 MAX_WIDTH,
                                 &UpgradeSystem::AddWidth,
                                 &UpgradeAddWidth::widthIncrement};

    static void RegisterType();
};

}  // namespace Ploma
