/*
 * Carries out a purchase on the vehicle's stats and tells the rest of the game. Each Add method
 * raises the stat's increment and its purchase count, then announces the result. Money and limits
 * are not tested here; the caller does that first.
 */
#include "game/economy/UpgradeSystem.hpp"

#include "framework/bus/GameEvent.hpp"
#include "game/records/HarvestStat.hpp"
#include "game/records/MovementStat.hpp"
#include "game/records/UpgradeReceiverComponent.hpp"
#include "platform/render/ParticleSystem.hpp"

namespace Ploma {

void UpgradeSystem::SetupEvents() {
    gameEvent->GetUpgradeSystem.Answer<&UpgradeSystem::Self>(this);
}

void UpgradeSystem::AddCapacity(UpgradeReceiverComponent& receiver, std::int32_t increment) {
    receiver.harvestStat->IncreaseMaxHarvestIncrement(increment);
    // One purchase whatever the increment's size, since the count sets the next price.
    receiver.harvestStat->IncreaseMaxHarvestUpgradeIndex(1);
    // Comes last, so that subscribers read the stat with both changes made.
    Announce(receiver);
}

void UpgradeSystem::AddMoveSpeed(UpgradeReceiverComponent& receiver, std::int32_t increment) {
    receiver.movementStat->IncreaseMoveSpeedIncrement(increment);
    receiver.movementStat->IncreaseMoveSpeedUpgradeIndex(1);
    Announce(receiver);
}

void UpgradeSystem::AddWidth(UpgradeReceiverComponent& receiver, float increment) {
    receiver.harvestStat->IncreaseWidthIncrement(increment);
    receiver.harvestStat->IncreaseWidthUpgradeIndex(1);
    Announce(receiver);
}

void UpgradeSystem::Announce(UpgradeReceiverComponent& receiver) {
    // The effect is optional; the event below goes out either way.
    if (receiver.vfx != nullptr) {
        receiver.vfx->Play();
    }
    gameEvent->OnUpgradeReceiverUpdated(&receiver);
}

}  // namespace Ploma
