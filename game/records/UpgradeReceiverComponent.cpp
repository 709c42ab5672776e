/*
 * Registers the receiver by name with its two stats and its effect. They go through Field rather
 * than Required, so code that reads them should be ready for null.
 */
#include "game/records/UpgradeReceiverComponent.hpp"

#include "game/records/HarvestStat.hpp"
#include "game/records/MovementStat.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/scene/SceneCodecs.hpp"

namespace Ploma {

void UpgradeReceiverComponent::RegisterType() {
    Halden::TypeRegistry::Instance()
        .Register<UpgradeReceiverComponent, Orvane::IComponent>("UpgradeReceiverComponent")
        .Field("harvestStat", &UpgradeReceiverComponent::harvestStat)
        .Field("movementStat", &UpgradeReceiverComponent::movementStat)
        .Field("vfx", &UpgradeReceiverComponent::vfx);
}

}  // namespace Ploma
