#pragma once
#include "framework/ecs/Fwd.hpp"
#include "framework/systems/AGameSystem.hpp"

namespace Ploma {

class CropComponent;
class CropData;
class CropperComponent;
class HarvestCollectorComponent;
class HarvestSellUIComponent;
class HarvestStat;
class UpgradeReceiverComponent;

// Tallies each harvested crop in the harvesting vehicle's collector and
// keeps the capacity on the harvest stat. The crops' harvest side reads the
// tally to stop at capacity; the collector itself refuses nothing.
class HarvestCollectorSystem : public Orvane::AGameSystem {
public:
    HarvestCollectorSystem() = default;

    void SetupEvents() override;

    void AddCrop(HarvestCollectorComponent& collector, CropData* cropData);
    void Empty(HarvestCollectorComponent& collector);
    void UpdateByStat(HarvestCollectorComponent& collector, const HarvestStat& stat);

private:
    void OnSpawnedEntity(Orvane::Entity* entity);
    void OnHarvestCrop(CropComponent* crop, CropperComponent* cropper);
    void OnUpgradeReceiverUpdated(UpgradeReceiverComponent* receiver);
    void OnEmptyHarvestCollector(HarvestCollectorComponent* collector, HarvestSellUIComponent* seller);
};

}  // namespace Ploma
