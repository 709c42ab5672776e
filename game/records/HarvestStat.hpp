#pragma once
#include <cstdint>

#include "framework/services/save/ProgressBinding.hpp"
#include "framework/services/save/SaveData.hpp"
#include "platform/reflect/Asset.hpp"

namespace Orvane {
class Singleton;
}  // namespace Orvane

namespace Ploma {

// The harvesting vehicle's capacity and the working width of both tractors,
// before and after bought upgrades. Limits are the upgrades' business.
class HarvestStat : public Halden::Asset {
public:
    using SaveData = Orvane::HarvestStatSaveData;

    HarvestStat() = default;
    HarvestStat(const HarvestStat&) = delete;
    HarvestStat& operator=(const HarvestStat&) = delete;

    std::int32_t CurrentMaxHarvest() const {
        return initialMaxHarvest + saveData->currentMaxHarvestIncrement;
    }
    float CurrentWidth() const { return initialWidth + saveData->currentWidthIncrement; }

    void SetSaveData(SaveData* data);
    // Binds to the progress's record until either goes; when the progress
    // goes first the stat reads a fresh record holding the last values.
    void Bind(Orvane::Singleton& progress);
    // Increments and upgrade counts back to 0: upgrade prices start again.
    void ResetSaveData();
    void IncreaseMaxHarvestIncrement(std::int32_t increment);
    void IncreaseMaxHarvestUpgradeIndex(std::int32_t increment);
    void SetMaxHarvestUpgradeIndex(std::int32_t index);
    std::int32_t GetMaxHarvestUpgradeIndex() const { return saveData->currentMaxHarvestUpgradeIndex; }
    void IncreaseWidthIncrement(float increment);
    void IncreaseWidthUpgradeIndex(std::int32_t increment);
    void SetWidthUpgradeIndex(std::int32_t index);
    std::int32_t GetWidthUpgradeIndex() const { return saveData->currentWidthUpgradeIndex; }

    // Authored.
    std::int32_t initialMaxHarvest = 15;
    float initialWidth = 0.8f;
    // Not owned once bound: the persisted record's.
    SaveData* saveData = &freshSaveData_;

    static void RegisterType();

private:
    SaveData freshSaveData_;
    Orvane::ProgressBinding binding_;
};

}  // namespace Ploma
