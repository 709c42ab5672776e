#include "game/economy/UpgradeAddCapacity.hpp"

#include "game/economy/UpgradeSystem.hpp"
#include "game/records/HarvestStat.hpp"
#include "game/records/UpgradeReceiverComponent.hpp"
#include "platform/reflect/TypeBuilder.hpp"
#include "platform/reflect/TypeRegistry.hpp"

namespace Ploma {

std::int32_t UpgradeAddCapacity::GetUpgradeIndex(const UpgradeReceiverComponent& receiver) const {
    return receiver.harvestStat->GetMaxHarvestUpgradeIndex();
}

bool UpgradeAddCapacity::IsMaxUpgrade(const UpgradeReceiverComponent& receiver, const UpgradeSystem& system,
                                      std::int32_t currentUpgradeCount) const {
    (void)system;
    (void)currentUpgradeCount;
    return receiver.harvestStat->CurrentMaxHarvest() >= MAX_CROP;
}

void UpgradeAddCapacity::Apply(UpgradeReceiverComponent& receiver, UpgradeSystem& system) const {
    system.AddCapacity(receiver, capacityIncrement);
}

void UpgradeAddCapacity::Clear(UpgradeReceiverComponent& receiver) const {
    receiver.harvestStat->saveData->currentMaxHarvestIncrement = 0;
    receiver.harvestStat->SetMaxHarvestUpgradeIndex(0);
}

void UpgradeAddCapacity::AddOne(UpgradeReceiverComponent& receiver) const {
    receiver.harvestStat->IncreaseMaxHarvestIncrement(capacityIncrement);
    receiver.harvestStat->IncreaseMaxHarvestUpgradeIndex(1);
}

void UpgradeAddCapacity::RegisterType() {
    auto builder =
        Halden::TypeRegistry::Instance().Register<UpgradeAddCapacity, Halden::Asset>("UpgradeAddCapacity");
    RegisterCommon(builder).Field("capacityIncrement", &UpgradeAddCapacity::capacityIncrement);
}

}  // namespace Ploma
