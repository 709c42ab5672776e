/*
 * Keeps the bought capacity and width upgrades in a save record, which the getters add to the
 * authored initial values. Bind moves saveData to the progress's record, and back to a private
 * copy when the progress goes.
 */
#include "game/records/HarvestStat.hpp"

#include "framework/services/save/Singleton.hpp"
#include "platform/base/Check.hpp"
#include "platform/scene/SceneCodecs.hpp"

namespace Ploma {

void HarvestStat::SetSaveData(SaveData* data) {
    Halden::Check(data != nullptr, "HarvestStat::SetSaveData: no record given");
    binding_.Release();
    saveData = data;
}

void HarvestStat::Bind(Orvane::Singleton& progress) {
    SetSaveData(&progress.saveData.harvestStat);
    // The callback reads the old record one last time, so it relies on that record still being
    // alive when it runs.
    binding_.Bind(progress, [this] {
        freshSaveData_ = *saveData;
        saveData = &freshSaveData_;
    });
}

void HarvestStat::ResetSaveData() {
    saveData->Reset();
}

// Changes the bonus only; the upgrade index is a separate count that the caller must advance
// itself. With the initial 15, an increment of 5 makes CurrentMaxHarvest 20. No limit is applied.
void HarvestStat::IncreaseMaxHarvestIncrement(std::int32_t increment) {
    saveData->currentMaxHarvestIncrement += increment;
}

void HarvestStat::IncreaseMaxHarvestUpgradeIndex(std::int32_t increment) {
    saveData->currentMaxHarvestUpgradeIndex += increment;
}

void HarvestStat::SetMaxHarvestUpgradeIndex(std::int32_t index) {
    saveData->currentMaxHarvestUpgradeIndex = index;
}

void HarvestStat::IncreaseWidthIncrement(float increment) {
    saveData->currentWidthIncrement += increment;
}

void HarvestStat::IncreaseWidthUpgradeIndex(std::int32_t increment) {
    saveData->currentWidthUpgradeIndex += increment;
}

void HarvestStat::SetWidthUpgradeIndex(std::int32_t index) {
    saveData->currentWidthUpgradeIndex = index;
}

void HarvestStat::RegisterType() {
    Halden::TypeRegistry::Instance()
        .Register<HarvestStat, Halden::Asset>("HarvestStat")
        .Field("initialMaxHarvest", &HarvestStat::initialMaxHarvest)
        .Field("initialWidth", &HarvestStat::initialWidth);
}

}  // namespace Ploma
