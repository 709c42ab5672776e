#include "game/economy/UpgradeAddMoveSpeed.hpp"

#include "game/economy/UpgradeSystem.hpp"
#include "game/records/MovementStat.hpp"
#include "game/records/UpgradeReceiverComponent.hpp"
#include "platform/reflect/TypeBuilder.hpp"
#include "platform/reflect/TypeRegistry.hpp"

namespace Ploma {

std::int32_t UpgradeAddMoveSpeed::GetUpgradeIndex(const UpgradeReceiverComponent& receiver) const {
    return receiver.movementStat->GetMovementSpeedUpgradeIndex();
}

bool UpgradeAddMoveSpeed::IsMaxUpgrade(const UpgradeReceiverComponent& receiver, const UpgradeSystem& system,
                                       std::int32_t currentUpgradeCount) const {
    (void)system;
    (void)currentUpgradeCount;
    return receiver.movementStat->CurrentMoveSpeed() >= MAX_MOVE_SPEED;
}

void UpgradeAddMoveSpeed::Apply(UpgradeReceiverComponent& receiver, UpgradeSystem& system) const {
    system.AddMoveSpeed(receiver, moveSpeedIncrement);
}

void UpgradeAddMoveSpeed::Clear(UpgradeReceiverComponent& receiver) const {
    receiver.movementStat->saveData->currentMoveSpeedIncrement = 0;
    receiver.movementStat->SetMoveSpeedUpgradeIndex(0);
}

void UpgradeAddMoveSpeed::AddOne(UpgradeReceiverComponent& receiver) const {
    receiver.movementStat->IncreaseMoveSpeedIncrement(moveSpeedIncrement);
    receiver.movementStat->IncreaseMoveSpeedUpgradeIndex(1);
}

void UpgradeAddMoveSpeed::RegisterType() {
    auto builder =
        Halden::TypeRegistry::Instance().Register<UpgradeAddMoveSpeed, Halden::Asset>("UpgradeAddMoveSpeed");
    RegisterCommon(builder).Field("moveSpeedIncrement", &UpgradeAddMoveSpeed::moveSpeedIncrement);
}

}  // namespace Ploma
