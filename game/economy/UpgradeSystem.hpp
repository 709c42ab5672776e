#pragma once
#include <cstdint>

#include "framework/systems/AGameSystem.hpp"

namespace Ploma {

class UpgradeReceiverComponent;

// Applies bought upgrades to a vehicle's stats (their save sub-records) and
// announces the change, so the collector, the cutter, the drill and the
// motors of every vehicle sharing the stats pick it up.
class UpgradeSystem : public Orvane::AGameSystem {
public:
    void SetupEvents() override;

    void AddCapacity(UpgradeReceiverComponent& receiver, std::int32_t increment);
    void AddMoveSpeed(UpgradeReceiverComponent& receiver, std::int32_t increment);
    void AddWidth(UpgradeReceiverComponent& receiver, float increment);

private:
    UpgradeSystem* Self() { return this; }
    void Announce(UpgradeReceiverComponent& receiver);
};

}  // namespace Ploma
