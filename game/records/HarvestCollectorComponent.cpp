/*
 * Totals the harvested crops over all kinds, and empties the load and takes the capacity from the
 * stat on reset.
 */
#include "game/records/HarvestCollectorComponent.hpp"

#include "framework/ecs/EntityComponent.hpp"
#include "game/records/HarvestStat.hpp"
#include "platform/scene/SceneCodecs.hpp"

namespace Ploma {

std::int32_t HarvestCollectorComponent::HarvestedCropsSum() const {
    std::int32_t sum = 0;
    for (const GeneralClasses::CropCount& entry : harvestedCrops) {
        sum += entry.count;
    }
    return sum;
}

void HarvestCollectorComponent::ResetRuntimeData() {
    // The capacity is a copy, so a later upgrade does not show in maxCropCount by itself. Without
    // a stat the previous value stays, 0 on a new component.
    if (harvestStat != nullptr) {
        maxCropCount = harvestStat->CurrentMaxHarvest();
    }
    harvestedCrops.clear();
}

void HarvestCollectorComponent::RegisterType() {
    Halden::TypeRegistry::Instance()
        .Register<HarvestCollectorComponent, Orvane::IComponent>("HarvestCollectorComponent")
        .Field("harvestStat", &HarvestCollectorComponent::harvestStat)
        .Field("uiComponent", &HarvestCollectorComponent::uiComponent);
}

}  // namespace Ploma
