#pragma once
#include <cstdint>

#include "game/economy/Upgrade.hpp"

namespace Ploma {

// More room in the harvest collector, up to MAX_CROP crops.
class UpgradeAddCapacity : public Upgrade {
public:
    // Not a compile-time constant, so a test or a tuning build may change it.
    static inline std::int32_t MAX_CROP = 225;

    std::int32_t GetUpgradeIndex(const UpgradeReceiverComponent& receiver) const override;
    bool IsMaxUpgrade(const UpgradeReceiverComponent& receiver, const UpgradeSystem& system,
                      std::int32_t currentUpgradeCount) const override;
    void Apply(UpgradeReceiverComponent& receiver, UpgradeSystem& system) const override;

    // Authored.
    std::int32_t capacityIncrement = 1;

    static void RegisterType();

protected:
    void Clear(UpgradeReceiverComponent& receiver) const override;
    void AddOne(UpgradeReceiverComponent& receiver) const override;
};

}  // namespace Ploma
