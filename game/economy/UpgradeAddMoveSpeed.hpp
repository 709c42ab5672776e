/*
 * Ties the move speed upgrade to the movement stat; the purchase logic itself is inherited from
 * StatUpgrade.
 */
#pragma once
#include <cstdint>

#include "game/economy/StatUpgrade.hpp"
#include "game/records/MovementStat.hpp"

namespace Ploma {

// A stronger motor for both tractors, up to MAX_MOVE_SPEED.
class UpgradeAddMoveSpeed : public StatUpgrade<UpgradeAddMoveSpeed, MovementStat, std::int32_t> {
public:
    static constexpr std::int32_t MAX_MOVE_SPEED = 1200;

    // Authored.
    std::int32_t moveSpeedIncrement = 100;

    // Stays below the limit and the increment, because an in-class initializer can only name
    // members declared before it. The limit is tested with >=: a speed of 1150 still allows a
    // purchase, 1200 does not.
    static constexpr Track TRACK{&UpgradeReceiverComponent::movementStat,
                                 &MovementStat::SaveData::currentMoveSpeedIncrement,
                                 &MovementStat::SaveData::currentMoveSpeedUpgradeIndex,
                                 &MovementStat::CurrentMoveSpeed,
                                 MAX_MOVE_SPEED,
                                 &UpgradeSystem::AddMoveSpeed,
                                 &UpgradeAddMoveSpeed::moveSpeedIncrement};

    static void RegisterType();
};

}  // namespace Ploma
