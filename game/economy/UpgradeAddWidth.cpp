#include "game/economy/UpgradeAddWidth.hpp"

#include "game/economy/UpgradeSystem.hpp"
#include "game/records/HarvestStat.hpp"
#include "game/records/UpgradeReceiverComponent.hpp"
#include "platform/reflect/TypeBuilder.hpp"
#include "platform/reflect/TypeRegistry.hpp"

namespace Ploma {

std::int32_t UpgradeAddWidth::GetUpgradeIndex(const UpgradeReceiverComponent& receiver) const {
    return receiver.harvestStat->GetWidthUpgradeIndex();
}

bool UpgradeAddWidth::IsMaxUpgrade(const UpgradeReceiverComponent& receiver, const UpgradeSystem& system,
                                   std::int32_t currentUpgradeCount) const {
    (void)system;
    (void)currentUpgradeCount;
    // Twelve steps of 0.1 from 0.8 add up to 2.0000002 in a float, which counts.
    return receiver.harvestStat->CurrentWidth() >= MAX_WIDTH;
}

void UpgradeAddWidth::Apply(UpgradeReceiverComponent& receiver, UpgradeSystem& system) const {
    system.AddWidth(receiver, widthIncrement);
}

void UpgradeAddWidth::Clear(UpgradeReceiverComponent& receiver) const {
    receiver.harvestStat->saveData->currentWidthIncrement = 0.0f;
    receiver.harvestStat->SetWidthUpgradeIndex(0);
}

void UpgradeAddWidth::AddOne(UpgradeReceiverComponent& receiver) const {
    receiver.harvestStat->IncreaseWidthIncrement(widthIncrement);
    receiver.harvestStat->IncreaseWidthUpgradeIndex(1);
}

void UpgradeAddWidth::RegisterType() {
    auto builder =
        Halden::TypeRegistry::Instance().Register<UpgradeAddWidth, Halden::Asset>("UpgradeAddWidth");
    RegisterCommon(builder).Field("widthIncrement", &UpgradeAddWidth::widthIncrement);
}

}  // namespace Ploma
