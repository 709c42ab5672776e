#include "game/economy/HarvestCollectorSystem.hpp"

#include "framework/bus/GameEvent.hpp"
#include "framework/ecs/Entity.hpp"
#include "framework/systems/EntityManager.hpp"
#include "game/economy/HarvestCollectorComponent.hpp"
#include "game/economy/HarvestCollectorGroup.hpp"
#include "game/economy/HarvestStat.hpp"
#include "game/economy/UpgradeReceiverComponent.hpp"
#include "game/field/CropComponent.hpp"
#include "game/field/CropperComponent.hpp"

namespace Ploma {

void HarvestCollectorSystem::SetupEvents() {
    gameEvent->onSpawnedEntity.Subscribe<&HarvestCollectorSystem::OnSpawnedEntity>(this);
    gameEvent->OnHarvestCrop.Subscribe<&HarvestCollectorSystem::OnHarvestCrop>(this);
    gameEvent->OnUpgradeReceiverUpdated.Subscribe<&HarvestCollectorSystem::OnUpgradeReceiverUpdated>(this);
    gameEvent->OnEmptyHarvestCollector.Subscribe<&HarvestCollectorSystem::OnEmptyHarvestCollector>(this);
}

void HarvestCollectorSystem::OnSpawnedEntity(Orvane::Entity* entity) {
    HarvestCollectorComponent* collector = nullptr;
    if (!entity->TryGetComponent(collector)) {
        return;
    }
    collector->ResetRuntimeData();
    // The collector's label joins with the selling issue.
    if (const UpgradeReceiverComponent* receiver = entity->GetComponent<UpgradeReceiverComponent>();
        receiver != nullptr && receiver->harvestStat != nullptr) {
        UpdateByStat(*collector, *receiver->harvestStat);
    }
}

void HarvestCollectorSystem::OnHarvestCrop(CropComponent* crop, CropperComponent* cropper) {
    if (HarvestCollectorComponent* collector = cropper->owner()->GetComponent<HarvestCollectorComponent>()) {
        AddCrop(*collector, crop->cropData);
    }
}

void HarvestCollectorSystem::AddCrop(HarvestCollectorComponent& collector, CropData* cropData) {
    for (GeneralClasses::CropCount& entry : collector.harvestedCrops) {
        if (entry.cropData == cropData) {
            ++entry.count;
            return;
        }
    }
    collector.harvestedCrops.emplace_back(cropData, 1);
}

void HarvestCollectorSystem::Empty(HarvestCollectorComponent& collector) {
    collector.harvestedCrops.clear();
}

void HarvestCollectorSystem::UpdateByStat(HarvestCollectorComponent& collector, const HarvestStat& stat) {
    collector.maxCropCount = stat.CurrentMaxHarvest();
}

void HarvestCollectorSystem::OnUpgradeReceiverUpdated(UpgradeReceiverComponent* receiver) {
    const HarvestStat* stat = receiver->harvestStat;
    if (stat == nullptr) {
        return;
    }
    entityManager->Foreach<HarvestCollectorGroup>([this, stat](HarvestCollectorGroup& group) {
        const UpgradeReceiverComponent* own = group.entity->GetComponent<UpgradeReceiverComponent>();
        if (own != nullptr && own->harvestStat == stat) {
            UpdateByStat(*group.data1, *stat);
        }
    });
}

void HarvestCollectorSystem::OnEmptyHarvestCollector(HarvestCollectorComponent* collector,
                                                     HarvestSellUIComponent* seller) {
    (void)seller;
    Empty(*collector);
}

}  // namespace Ploma
