#pragma once
#include <cstdint>

#include "game/economy/Upgrade.hpp"

namespace Ploma {

// A stronger motor for both tractors, up to MAX_MOVE_SPEED.
class UpgradeAddMoveSpeed : public Upgrade {
public:
    static constexpr std::int32_t MAX_MOVE_SPEED = 1200;

    std::int32_t GetUpgradeIndex(const UpgradeReceiverComponent& receiver) const override;
    bool IsMaxUpgrade(const UpgradeReceiverComponent& receiver, const UpgradeSystem& system,
                      std::int32_t currentUpgradeCount) const override;
    void Apply(UpgradeReceiverComponent& receiver, UpgradeSystem& system) const override;

    // Authored.
    std::int32_t moveSpeedIncrement = 100;

    static void RegisterType();

protected:
    void Clear(UpgradeReceiverComponent& receiver) const override;
    void AddOne(UpgradeReceiverComponent& receiver) const override;
};

}  // namespace Ploma
