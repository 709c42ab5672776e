#pragma once
#include <cstdint>

#include "game/economy/Upgrade.hpp"

namespace Ploma {

// A wider cutter and drill, up to MAX_WIDTH.
class UpgradeAddWidth : public Upgrade {
public:
    static constexpr float MAX_WIDTH = 2.0f;

    std::int32_t GetUpgradeIndex(const UpgradeReceiverComponent& receiver) const override;
    bool IsMaxUpgrade(const UpgradeReceiverComponent& receiver, const UpgradeSystem& system,
                      std::int32_t currentUpgradeCount) const override;
    void Apply(UpgradeReceiverComponent& receiver, UpgradeSystem& system) const override;

    // Authored.
    float widthIncrement = 0.1f;

    static void RegisterType();

protected:
    void Clear(UpgradeReceiverComponent& receiver) const override;
    void AddOne(UpgradeReceiverComponent& receiver) const override;
};

}  // namespace Ploma
